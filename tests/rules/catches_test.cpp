// Contacts: the hero caught, a keeper caught, the flashing, and the last pass.
#include "stage.h"

namespace {

// The hero stands against a wall; a keeper who is `closing_in` touches him after one step.
constexpr Stance cornered{{7, 3}, right};
// He covers columns 5 and 6, right beside the hero on 7 and 8. One cell further he covers 6 and 7,
// and they overlap.
constexpr Stance closing_in{{5, 3}, right};
constexpr Stance far_away{{24, 3}, right};

struct Catches : Stage {
    void SetUp() override {
        Stage::SetUp();
        put_glimbo(cornered.cell, cornered.direction);
        // Without flowers, eating adds nothing to the score or to the recorded calls.
        flower.present.fill(0);
    }
};

// Each sweep is one sound and six palette changes, each with a retrace and a rest; one more
// retrace closes the flash. Four sweeps make 4 * 13 + 1 = 53 calls.
Calls flashing(int sweeps, const std::string& sound) {
    Calls expected;
    for (int sweep = 0; sweep < sweeps; ++sweep) {
        expected.push_back(sound);
        for (int entry = 0; entry < 6; ++entry) {
            expected.insert(expected.end(), {"vsync", "rest 50"});
        }
    }
    expected.emplace_back("vsync");
    return expected;
}

Calls in_turn(const std::vector<Calls>& parts) {
    Calls all;
    for (const Calls& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

const Calls a_frame{"vsync"};
const Calls a_catch = flashing(4, "play caught 255 128 2000 0");
const Calls the_end = flashing(5, "play gameend 125 128 1500 0");

TEST_F(Catches, SideBySideIsNoTouch) {
    // The step takes him to column 5, so he covers 5 and 6 and ends next to the hero without
    // sharing a cell.
    set_parkies({{{4, 3}, right}});
    step();
    EXPECT_EQ(glimbo.passes, 4);
}

TEST_F(Catches, CostOnePassAndPutEverybodyBack) {
    // Two keepers arrive together, yet only one pass may go: the first catch puts everybody back,
    // out of the second one's reach.
    set_parkies({far_away, closing_in, closing_in});
    put_fruit(0, {12, 3}, 50);
    bell.present = 0;
    // Set away from zero, so that the expected reset of the pace can be seen.
    target_cycles = actual_cycles = 30;
    step();

    EXPECT_EQ(calls, in_turn({a_frame, a_catch}));
    EXPECT_EQ(glimbo.passes, 3);
    EXPECT_EQ(glimbo_stance(), (Stance{{1, 12}, right}));
    EXPECT_EQ(glimbo.frame, 0);
    EXPECT_EQ(parkie_stance(0), (Stance{{16, 10}, left}));
    EXPECT_EQ(active_parkies, 1);
    EXPECT_EQ(target_cycles, 0);
    EXPECT_EQ(actual_cycles, 0);
    EXPECT_EQ(active_fruit, 1);
    EXPECT_FALSE(bell.present || flower.present[0]);
}

TEST_F(Catches, TheLastPassEndsTheGameWhereItStands) {
    set_parkies({closing_in, far_away});
    glimbo.passes = 1;
    step();
    // The extra frame between the two flashes brings the reduced number of passes to the screen
    // before the end is played.
    EXPECT_EQ(calls, in_turn({a_frame, a_catch, a_frame, the_end}));
    EXPECT_EQ(glimbo_stance(), cornered);
    EXPECT_EQ(active_parkies, 2);
    EXPECT_THAT(status_line(), testing::StartsWith("Passes 0"));
}

TEST_F(Catches, ASecondKeeperOnTheLastPassCatchesAgainUnseen) {
    set_parkies({closing_in, closing_in, closing_in});
    glimbo.passes = 1;
    step();
    // Nobody is put back after the last pass, so the second keeper still touches the hero and
    // takes the count from 0 to -1. No frame follows, which is why the status line keeps showing
    // 0.
    EXPECT_EQ(calls, in_turn({a_frame, a_catch, a_frame, the_end, a_catch}));
    EXPECT_EQ(glimbo.passes, -1);
    EXPECT_THAT(status_line(), testing::StartsWith("Passes 0"));
}

TEST_F(Catches, FlashTheHeroThenTheWallsAndLeaveNoTrace) {
    std::vector<std::array<RGB, PAL_SIZE>> seen;  // the screen's palette before each change
    on_vsync = [&] { get_palette(seen.emplace_back().data()); };
    // Escape brings on both flashes, the hero's and that of the game's end, in a single step.
    step({KEY_ESC});

    const auto expect_palette = [&](int moment, const std::vector<int>& flashed, int entry) {
        for (int colour = 0; colour < PAL_SIZE; ++colour) {
            const bool flashes = std::count(flashed.begin(), flashed.end(), colour) != 0;
            ASSERT_TRUE(same_colour(seen.at(moment)[colour], pal[flashes ? entry : colour]))
                << "colour " << colour << " at retrace " << moment;
        }
    };
    // Retrace 0 belongs to the frame. The hero's flash takes 1 to 24 and closes with 25, and 26 is
    // the next frame, so the walls flash from 27 to 56. At i = 7, retrace 8 shows entry 250.
    for (int i = 0; i < 4 * 6; ++i) {
        expect_palette(1 + i, {3, 119, 120, 121, 122, 123, 124}, 249 + i % 6);
    }
    for (int i = 0; i < 5 * 6; ++i) {
        expect_palette(27 + i, {13, 16}, 249 + i % 6);
    }
    // No colour is flashed here, so the whole palette must be back to normal.
    expect_palette(57, {}, 0);
}

TEST_F(Catches, AHiddenHeroIsShownForTheFlashAndStartsAgainHidden) {
    gametype = 1;
    glimbo.tunnel_count = 5;
    glimbo.frame = 1;
    set_parkies({closing_in});
    step();
    // The picture is that of the winter set, at 96, in the second column for frame 1 and the top
    // row for going right.
    EXPECT_TRUE(shows(cornered.cell, {96 + 16, 0}));
    EXPECT_EQ(glimbo.passes, 3);
    // The step itself takes one off the count; being caught doesn't clear it.
    EXPECT_EQ(glimbo.tunnel_count, 4);
}

TEST_F(Catches, ACaughtKeeperComesBackAtTheEntranceOfEachPark) {
    const Stance entrances[]{{{1, 12}, left}, {{1, 9}, right}, {{1, 20}, right}, {{1, 2}, right}};
    for (int park = 0; park < park_count; ++park) {
        begin_in(park);
        // The hero is put right on the keeper. As both cover 2 x 2 cells, they still overlap if
        // the keeper moves on by one.
        put_glimbo(parkie_stance(0).cell, right);
        glimbo.tunnel_count = 8;  // keeps him still
        parkie.scared_count[0] = 50;
        step();
        EXPECT_EQ(parkie_stance(0), entrances[park]);
    }
}

TEST_F(Catches, AScaredKeeperScoresAndKeepsThemAllAwayForTwentySteps) {
    set_parkies({far_away, closing_in, closing_in});
    parkie.scared_count = {50, 50, 50};
    step();
    // Two scared keepers reach the hero, but only one scores: the first catch sends them all away.
    EXPECT_EQ(glimbo.score, 100);
    EXPECT_EQ(glimbo_stance(), cornered);
    EXPECT_THAT(calls, ElementsAre("vsync", "play keeper 255 128 1000 0"));
    EXPECT_EQ(active_parkies, 1);

    put_glimbo({1, 12}, right);  // where the keeper waits
    draws_made = 0;
    for (int i = 0; i < 20; ++i) {
        step();
    }
    EXPECT_EQ(parkie_stance(0), (Stance{{1, 12}, left}));
    EXPECT_EQ(draws_made, 0);
    EXPECT_EQ(glimbo.passes, 4);
    step();
    // The hero has stood on the keeper's cell for 20 steps unharmed, and step 21 costs a pass. The
    // scare was set to 50 steps, so the catch must have ended it early.
    EXPECT_EQ(glimbo.passes, 3);
}

}  // namespace
