// Flowers, the bell and fruit.
#include "stage.h"

namespace {

struct Pickups : Stage {
    void SetUp() override {
        // The stage has to be set up first, as the keepers can only be sent away once they are
        // there.
        Stage::SetUp();
        send_parkies_away();
    }
};

TEST_F(Pickups, AFlowerMustLieUnderHimAndBellAndFruitOnlyTouch) {
    for (int dx = -2; dx <= 2; ++dx) {
        for (int dy = -2; dy <= 2; ++dy) {
            begin_in(0);  // he stands still at (1, 12), facing a wall
            const Cell cell{1 + dx, 12 + dy};
            flower.x[0] = bell.x = cell.x;
            flower.y[0] = bell.y = cell.y;
            put_fruit(3, cell, 70);
            step();

            // The hero covers two by two cells and a flower one, so it lies under him at offsets 0
            // and 1.
            const bool under = (dx == 0 || dx == 1) && (dy == 0 || dy == 1);
            // Bell and fruit are as big as he is and overlap him at offsets of -1 to 1. At (1, -1)
            // he gets 330 without the flower, at (1, 1) all 340.
            const bool touching = std::abs(dx) < 2 && std::abs(dy) < 2;
            EXPECT_EQ(glimbo.score, (under ? 10 : 0) + (touching ? 260 + 70 : 0)) << cell;
        }
    }
}

TEST_F(Pickups, AFlowerGoesOnceAndAStepAfterHeReachesIt) {
    put_glimbo({6, 3}, right);
    // Flowers are looked for before he moves, so the one he reaches now counts in the next step.
    step();
    EXPECT_EQ(glimbo.score, 0);
    step();
    EXPECT_EQ(glimbo.score, 10);
    step();
    EXPECT_THAT(calls_starting("play eat"), ElementsAre("play eat 255 128 500 0"));
}

TEST_F(Pickups, SeveralFruitGoInTheStepThatReachesThem) {
    put_glimbo({1, 12}, up);
    put_fruit(0, {1, 10}, 50);
    put_fruit(1, {1, 9}, 60);
    put_fruit(2, {1, 10}, 110);
    // He moves up to (1, 11), one cell from the fruit in slots 0 and 2 but two from slot 1, which
    // stays: 50 and 110 make 160.
    step();
    EXPECT_EQ(glimbo.score, 160);
    EXPECT_THAT(fruit.present, ElementsAre(0, 1, 0, 0));
    EXPECT_EQ(active_fruit, 1);
    EXPECT_EQ(calls_starting("play"), Calls(2, "play eatfruit 255 128 1000 0"));
}

TEST_F(Pickups, TheBellSilentlyScaresTheKeepersInPlayOnce) {
    set_parkies({{{4, 3}, right}, {{12, 3}, right}, {{24, 3}, right}});
    parkie.scared_count[3] = 0;
    put_glimbo({12, 18}, left);
    // No flowers, so that points and sounds can come from nothing but the bell.
    flower.present.fill(0);
    bell.frame = 2;  // about to ring
    // This step takes him to (11, 18), where he touches the bell. Once taken it neither swings nor
    // pays again, so the second step changes nothing.
    step();
    step();
    EXPECT_EQ(glimbo.score, 260);
    EXPECT_THAT(parkie.scared_count, ElementsAre(200, 200, 200, 0));
    EXPECT_EQ(bell.frame, 2);
    EXPECT_THAT(calls_starting("play"), IsEmpty());
}

TEST_F(Pickups, ATunnelJumpTakesTheBellButNoFruit) {
    put_glimbo({16, 14}, up);
    flower.present.fill(0);
    bell.x = 16;
    bell.y = 6;
    put_fruit(0, {16, 6}, 50);
    step();
    // The bell's 260 alone: the fruit on the same cell would have made it 310.
    EXPECT_EQ(glimbo.score, 260);
}

TEST_F(Pickups, TheBellRingsAtEachEndOfItsSwing) {
    for (const int frame : {1, 2, 3, 2, 1, 0, 1, 2, 3}) {
        // Leaves only the calls of the coming step to be counted.
        calls.clear();
        step();
        EXPECT_EQ(bell.frame, frame);
        // The ends are frames 0 and 3. The comparison serves as the length of the list: one sound
        // there, none in between.
        EXPECT_EQ(calls_starting("play"), Calls(frame % 3 == 0, "play bellring 255 128 1000 0"));
    }
}

}  // namespace
