// The keepers' choices, their arrivals, the fruit they drop, and the order of the draws.
#include "stage.h"

namespace {

using Keepers = Stage;

// Fruit comes on a multiple of 150 and a keeper on a multiple of 500, and 1 is neither.
constexpr int nothing = 1;  // a draw that drops no fruit and brings no keeper

// Plays one step with a single keeper and a chosen draw for him. His is the third draw, after
// those for fruit and for an arrival, which are set to bring nothing. With the hero away, the
// keeper can't catch anybody.
void step_one_keeper(int park, Stance from, int draw) {
    begin_in(park);
    send_glimbo_away();
    set_parkies({from});
    draws = {nothing, nothing, draw};
    step();
}

TEST_F(Keepers, NeedNoDrawInCorridorsAndDeadEnds) {
    const struct {
        const char* what;
        int park;
        Stance from;
        Stance to;
    } cases[]{
        {"corridor", 0, {{4, 3}, left}, {{3, 3}, left}},
        {"the exit is a wall", 2, {{29, 1}, right}, {{28, 1}, left}},
        {"on or aside", 2, {{1, 20}, right}, {{2, 20}, right}},
        {"only aside", 3, {{1, 2}, right}, {{1, 3}, down}},
        {"tunnel", 1, {{13, 1}, up}, {{13, 19}, up}},
        {"tunnel through a wall", 3, {{4, 19}, down}, {{4, 2}, down}},
        {"walled in", 2, {{26, 4}, left}, {{25, 4}, left}},
    };
    for (const auto& each : cases) {
        step_one_keeper(each.park, each.from, 0);
        EXPECT_EQ(parkie_stance(0), each.to) << each.what;
        // Only the draws for fruit and arrival were made: a keeper with a single way to go takes
        // it without a draw.
        EXPECT_EQ(draws_made, 2) << each.what;
    }
}

TEST_F(Keepers, PickEachWayAsOftenAsItWeighs) {
    // The weights depend on the way the keeper faces as well as on the place. They needn't add up
    // to 100: across a corridor they make 190.
    const struct {
        const char* what;
        int park;
        Stance from;
        std::array<int, 4> weights;  // right, left, up, down
    } cases[]{
        {"corner", 0, {{1, 3}, left}, {5, 0, 0, 95}},
        {"corner, from below", 0, {{1, 3}, up}, {95, 0, 0, 5}},
        {"across a corridor", 0, {{1, 12}, left}, {0, 0, 95, 95}},
        {"side turning", 0, {{4, 12}, up}, {20, 0, 80, 0}},
        {"back to the wall", 0, {{4, 12}, right}, {80, 0, 20, 20}},
        {"T-junction", 0, {{4, 12}, left}, {4, 0, 48, 48}},
        {"crossing", 3, {{15, 10}, right}, {94, 0, 3, 3}},
        {"crossing, going down", 3, {{15, 10}, down}, {3, 3, 0, 94}},
    };
    for (const auto& each : cases) {
        // Lists the direction for each draw, by repeating each direction as often as it weighs.
        // For the first corner, entries 0 to 4 are right and 5 to 99 are down.
        std::vector<Direction> expected;
        for (const Direction direction : directions) {
            expected.insert(expected.end(), each.weights[direction], direction);
        }
        expected.push_back(expected.front());  // a draw of the total comes round again

        for (int draw = 0; draw < std::ssize(expected); ++draw) {
            step_one_keeper(each.park, each.from, draw);
            ASSERT_EQ(parkie.direction[0], expected[draw]) << each.what << ", draw " << draw;
            ASSERT_EQ(draws_made, 3) << each.what;
        }
    }
}

TEST_F(Keepers, DrawForFruitThenArrivalThenEachKeeperInTurn) {
    send_glimbo_away();
    set_parkies({{{1, 3}, left}, {{4, 12}, left}});
    put_fruit(0, {12, 3}, 50);
    put_fruit(2, {12, 3}, 50);
    // The last three are used up by the keepers in slot order. At the corner 0 falls within the 5
    // for right; at the T-junction 99 falls within the last 48, for down.
    draws = {150, 3,  13, 4,  // a fruit: from keeper 1, worth 110, of kind 0
             500, 5,          // a keeper, at the entrance
             0,   99, 94};    // right, down, up
    step();

    // Four for the fruit, two for the arrival and one for each of three keepers, the newcomer
    // included.
    EXPECT_EQ(draws_made, 9);
    // Slots 0 and 2 were taken, so the new fruit went into slot 1, the first free one.
    EXPECT_THAT(fruit.present, ElementsAre(1, 1, 1, 0));
    EXPECT_EQ(active_fruit, 3);
    // The fruit lies where keeper 1 stood when the step began, though he has since moved down to
    // (4, 13).
    EXPECT_EQ((Cell{fruit.x[1], fruit.y[1]}), (Cell{4, 12}));
    EXPECT_EQ(fruit.value[1], 110);
    EXPECT_EQ(fruit.kind[1], 0);
    ASSERT_EQ(active_parkies, 3);
    EXPECT_EQ(parkie_stance(0), (Stance{{2, 3}, right}));
    EXPECT_EQ(parkie_stance(1), (Stance{{4, 13}, down}));
    EXPECT_EQ(parkie_stance(2), (Stance{{1, 11}, up}));
}

TEST_F(Keepers, ANewcomerMayTakeTheLastKeepersCellButNotHisDirection) {
    set_parkies({{{1, 8}, up}, {{4, 3}, right}});
    parkie.scared_count[2] = 77;  // left over from an earlier life
    // The newcomer starts on (4, 3), the cell of keeper 1, who goes right. He must go left, and in
    // this corridor neither of them needs a draw.
    draws = {nothing, 0, 10};
    step();
    EXPECT_EQ(parkie_stance(1), (Stance{{5, 3}, right}));
    EXPECT_EQ(parkie_stance(2), (Stance{{3, 3}, left}));
    EXPECT_EQ(parkie.scared_count[2], 0);
}

TEST_F(Keepers, AFullParkStillMakesBothDraws) {
    set_parkies(std::vector<Stance>(4, {{4, 3}, right}));
    for (int slot = 0; slot < 4; ++slot) {
        put_fruit(slot, {12, 3}, 50);
    }
    // Both draws would hit, but with no slot free they aren't followed by those for place, worth
    // or kind.
    draws = {0, 0};
    step();
    EXPECT_EQ(draws_made, 2);
    EXPECT_EQ(active_fruit, 4);
    EXPECT_EQ(active_parkies, 4);
}

TEST_F(Keepers, NearMissesOfTheOddsBringNothing) {
    send_glimbo_away();  // or a newcomer would catch him, and be gone again
    // These are the prime factors of 150 and 500, so each smaller divisor of either number also
    // divides one of the draws tried. Odds of one in 50, for instance, would give themselves away
    // at 50.
    for (const int divisor : {2, 3, 5}) {
        draws = {150 / divisor, 500 / divisor};
        step();
    }
    EXPECT_EQ(active_fruit, 0);
    EXPECT_EQ(active_parkies, 1);
}

TEST_F(Keepers, NoneArrivesUntilTheScareHasRunOut) {
    set_parkies({{{3, 3}, right}});
    parkie.scared_count[0] = 1;
    // The 0 would bring a keeper, but the scare is still on when the step begins. The draw is made
    // all the same.
    draws = {nothing, 0};
    step();
    EXPECT_EQ(draws_made, 2);
    EXPECT_EQ(active_parkies, 1);
    // After one more step the count must rest at 0 and not have run below it.
    step();
    EXPECT_EQ(parkie.scared_count[0], 0);
}

}  // namespace
