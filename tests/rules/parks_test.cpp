// The parks as wholes: that they can be played, how one leads to the next, and a long game.
// A read outside a maze aborts the test, as the standard library's assertions are on.
#include <map>
#include <numeric>
#include <random>

#include "stage.h"

namespace {

using Parks = Stage;

// Indexed by Direction, so the order has to stay right, left, up, down.
constexpr std::array key_for{KEY_P, KEY_I, KEY_Q, KEY_Z};

int index_of(Cell cell) {
    return cell.y * maze_columns + cell.x;
}

// Each flag is 0 or 1, so the sum is the number that are set.
int total(const auto& flags) {
    return std::reduce(flags.begin(), flags.end());
}

struct Survey {
    std::vector<Cell> cells;         // that the hero can reach, nearest first
    std::map<int, int> key_to_exit;  // to hold on each of them
    // What is still there after all the tries together, not after any single walk.
    FlowerSlots flowers_left;
    bool bell_left;
};

// Tries every key on every cell that the hero can reach, with real steps.
Survey survey(int park) {
    // One step that stayed in the park, kept so that the ways to the exit can be traced backwards.
    struct Link {
        int from;
        int key;
        int to;
    };
    std::vector<Link> links;
    Survey found{{parks[park].hero_start}, {}, flowere[park], true};
    // The list grows while it is walked, and the loop ends when a whole pass over the new cells
    // finds no more. An index stays valid when the vector moves its elements, and for the same
    // reason `from` is a copy.
    for (std::size_t next = 0; next < found.cells.size(); ++next) {
        const Cell from = found.cells[next];
        for (const Direction direction : directions) {
            begin_in(park);
            send_parkies_away();
            // The park has just been set up with all its flowers, so those taken in earlier tries
            // are removed again. The bell is back each time too, and is tracked by the flag.
            flower.present = found.flowers_left;
            put_glimbo(from, direction);
            // No key is needed: he already faces the way to try and walks on by himself.
            step();
            // He has left the park, so his cell now belongs to another maze and mustn't be
            // recorded for this one.
            if (current_level != park) {
                found.key_to_exit[index_of(from)] = key_for[direction];
                continue;
            }
            found.flowers_left = flower.present;
            found.bell_left = found.bell_left && bell.present;
            const Cell to = glimbo_stance().cell;
            links.push_back({index_of(from), key_for[direction], index_of(to)});
            if (std::count(found.cells.begin(), found.cells.end(), to) == 0) {
                found.cells.push_back(to);
            }
        }
    }
    // Works backwards from the exit. Each round looks only at the cells known when it began, and
    // so adds those one step further away. It stops when a round adds nothing, or at once if no
    // exit was found.
    for (std::map<int, int> known; known.size() < found.key_to_exit.size();) {
        known = found.key_to_exit;
        for (const Link& link : links) {
            if (known.contains(link.to)) {
                // A key that is already there stays, so each cell keeps its shortest way, and
                // following the keys can't go round in circles.
                found.key_to_exit.emplace(link.from, link.key);
            }
        }
    }
    return found;
}

TEST_F(Parks, TheHeroCanReachEverythingAndTheExitFromEverywhere) {
    for (int park = 0; park < park_count; ++park) {
        const Survey found = survey(park);
        EXPECT_EQ(total(found.flowers_left), 0) << "park " << park;
        EXPECT_FALSE(found.bell_left) << "park " << park;
        // Equal sizes mean that each cell he can reach has a key that leads on to the exit.
        EXPECT_EQ(found.key_to_exit.size(), found.cells.size()) << "park " << park;
    }
}

TEST_F(Parks, KeepersNeverLeaveTheHerosPaths) {
    for (int park = 0; park < park_count; ++park) {
        const std::vector<Cell> paths = survey(park).cells;
        ASSERT_THAT(paths, testing::Contains(parks[park].keeper_start.cell));
        for (const Cell from : paths) {
            // Every open way is the likeliest, or the only one, for a keeper who faces it.
            begin_in(park);
            send_glimbo_away();
            // Four keepers on one cell, one for each direction, also fill the park, so no newcomer
            // can join them.
            set_parkies({{from, right}, {from, left}, {from, up}, {from, down}});
            // Enough for fruit, arrival and one draw for each keeper. 50 is a multiple of neither
            // 150 nor 500, so nothing else appears.
            draws.assign(6, 50);
            step();
            for (int i = 0; i < max_parkies; ++i) {
                ASSERT_THAT(paths, testing::Contains(parkie_stance(i).cell))
                    << "park " << park << ", from " << from;
            }
        }
    }
}

TEST_F(Parks, EachIsSetUpAfreshAndPlayedInTheStepThatEntersIt) {
    const struct {
        int park;
        Cell hero;
        Cell keeper_after_a_step;
        Cell bell;
        int flowers;
    } cases[]{
        {1, {1, 9}, {12, 9}, {28, 6}, 54},
        {2, {1, 20}, {11, 8}, {29, 4}, 44},
        {3, {1, 2}, {16, 10}, {29, 2}, 24},
        {0, {1, 12}, {15, 10}, {10, 18}, 44},
    };
    // Set once, before the loop: score and passes must come through all four changes of park.
    glimbo.score = 500;
    glimbo.passes = 2;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.park);
        // Leaves each park in disorder, so that what the next one takes over by mistake shows up.
        flower.present.fill(0);
        put_fruit(2, {4, 3}, 50);
        active_parkies = 3;
        parkie.scared_count[0] = parkie.hold_off = 9;
        bell = {.x = 0, .y = 0, .step = -1, .frame = 2, .present = 0};
        // Used in the new park, since the step that leaves the old one goes on to play there: the
        // keeper has already moved when he is checked.
        draws = {1, 1, 50};
        leave_park();

        EXPECT_EQ(current_level, each.park);
        EXPECT_EQ(glimbo_stance(), (Stance{each.hero, right}));
        EXPECT_EQ(parkie_stance(0).cell, each.keeper_after_a_step);
        EXPECT_EQ(parkie.scared_count[0], 0);
        EXPECT_EQ(active_parkies, 1);
        EXPECT_EQ(total(flower.present), each.flowers);
        EXPECT_EQ(total(fruit.present) + active_fruit, 0);
        // Unlike the rest, the bell's frame and step are carried over: 2 with a step of -1 becomes
        // 1, drawn from y 16.
        EXPECT_TRUE(shows(each.bell, {64, 16})) << "the swing goes on";
        EXPECT_EQ(status_line(), "Passes 2 Score 00500 Best 00000");
    }
}

TEST_F(Parks, OnlyLeavingTheLastRestartsThePace) {
    for (int park = 0; park < park_count; ++park) {
        target_cycles = actual_cycles = 7;
        leave_park();
        // Both counters stay at 7 on leaving parks 0 to 2, and both go to 0 on leaving park 3.
        EXPECT_EQ(target_cycles + actual_cycles, park == 3 ? 0 : 14);
    }
    // Keeps only the calls that set or remove the interval. One pair remains for the four changes,
    // with the interval down from 90 to 80.
    std::erase_if(calls, [](auto& call) { return call.find("_int") == std::string::npos; });
    EXPECT_THAT(calls, ElementsAre("remove_int", "install_int 80"));
}

// A failed ASSERT only returns from this function, so the caller has to check for it to stop the
// test.
void expect_sound_records(const Survey& park) {
    using testing::AllOf, testing::Ge, testing::Le;
    ASSERT_THAT(active_parkies, AllOf(Ge(1), Le(4)));
    ASSERT_EQ(active_fruit, total(fruit.present));
    ASSERT_THAT(glimbo.tunnel_count, AllOf(Ge(0), Le(8)));
    ASSERT_THAT(parkie.hold_off, AllOf(Ge(0), Le(20)));
    ASSERT_THAT(bell.frame, AllOf(Ge(0), Le(3)));
    ASSERT_THAT(park.cells, testing::Contains(glimbo_stance().cell));
    // Slots beyond the active ones may hold leftovers and aren't checked.
    for (int i = 0; i < active_parkies; ++i) {
        ASSERT_THAT(park.cells, testing::Contains(parkie_stance(i).cell));
        ASSERT_THAT(parkie.scared_count[i], AllOf(Ge(0), Le(199)));
        ASSERT_THAT(parkie.anim_countdown[i], AllOf(Ge(1), Le(6)));
    }
}

TEST_F(Parks, ALongGameSpeedsUpToSixtyMillisecondsAndKeepsItsRecordsSound) {
    // Made before the game begins, because a survey sets up parks and moves the hero itself.
    const std::array surveys{survey(0), survey(1), survey(2), survey(3)};
    // Seeded by default, so each run plays the same game.
    std::minstd_rand chance;
    begin_in(0);
    // Enough passes that being caught doesn't end the game.
    glimbo.passes = 1000;
    int wandering_key = KEY_P;
    for (int steps = 0; level_loops < 5; ++steps) {
        // A limit, so that a hero who gets stuck fails the test and doesn't hang it.
        ASSERT_LT(steps, 100'000);
        // Ten is the most a step can use: four for a fruit, two for an arrival and one for each of
        // four keepers.
        while (draws.size() < 10) {
            draws.push_back(static_cast<int>(chance()));
        }
        if (steps % 7 == 0) {
            wandering_key = key_for[chance() % 4];
        }
        // In every 600 steps he wanders for 450, with a new key every seven, and then has 150 in
        // which to follow the survey's keys to the exit.
        const bool wandering = steps % 600 < 450;
        const int score = glimbo.score;
        // A cell that the survey doesn't know throws here.
        step({wandering ? wandering_key
                        : surveys[current_level].key_to_exit.at(index_of(glimbo_stance().cell))});
        ASSERT_GE(glimbo.score, score);
        ASSERT_NO_FATAL_FAILURE(expect_sound_records(surveys[current_level])) << "step " << steps;
    }

    // One entry for each round of the four parks: 10 ms less each time, but not below 60.
    EXPECT_THAT(calls_starting("install_int"),
                ElementsAre("install_int 80", "install_int 70", "install_int 60", "install_int 60",
                            "install_int 60"));
    // Makes sure that the random play did meet fruit, keepers and tunnels, as the checks above
    // would mean little otherwise.
    for (const char* sound : {"play eatfruit", "play caught", "play tunnel"}) {
        EXPECT_FALSE(calls_starting(sound).empty()) << "the game was too tame to " << sound;
    }
}

}  // namespace
