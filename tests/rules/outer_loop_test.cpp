// Around the play: the title screen, a game's beginning and end, and the pace.
#include <future>

#include "stage.h"

namespace {

using namespace std::chrono_literals;
using OuterLoop = Stage;

constexpr int reveal_retraces = 28;

// The calls of a title screen up to its first scroll step, and then `rest`.
Calls title_calls(const Calls& rest) {
    Calls expected{"fade_in 64", "install_timer"};
    // One retrace for each step in which the picture is revealed, all of them before the timer is
    // set to 150 and the music starts.
    expected.insert(expected.end(), reveal_retraces, "vsync");
    expected.insert(expected.end(), {"install_timer", "install_int 150", "play_midi waltz 1"});
    expected.insert(expected.end(), rest.begin(), rest.end());
    return expected;
}

TEST_F(OuterLoop, F1StartsAGameEvenWithEscHeld) {
    key[KEY_F1] = 1;
    key[KEY_ESC] = 1;
    // The menu returns 0 to start a game and 1 to quit. F1 is looked at before Esc and before any
    // scrolling, so no further retrace is logged.
    EXPECT_EQ(main_menu(), 0);
    EXPECT_EQ(calls, title_calls({"fade_out 2", "fade_in 64", "play_midi gallop 1", "remove_int"}));
}

TEST_F(OuterLoop, EscQuitsAfterOneScrollStep) {
    key[KEY_ESC] = 1;
    EXPECT_EQ(main_menu(), 1);
    EXPECT_EQ(calls, title_calls({"vsync", "remove_int", "fade_out 2"}));
}

TEST_F(OuterLoop, TheTitleShowsItsPictureAndScrollsRoundAndRound) {
    gametype = 1;
    std::vector<std::string> shown;  // after so many scroll steps
    int retraces = 0;
    int wrong_pixels = 0;
    // Runs inside main_menu at each retrace. The first 28 belong to the reveal; from then on each
    // call records the text line, so entry n shows it after n scroll steps.
    on_vsync = [&] {
        if (++retraces <= reveal_retraces) {
            return;
        }
        shown.push_back(
            read_text(0, 220, 40, [](int x, int y) { return getpixel(screen, x, y) == 254; }));
        // Supplies the timer's tick by hand.
        tick();
        // Entries 0 to 257 cover a whole round and one step more. F1 then ends the menu, which
        // would otherwise scroll on.
        if (shown.size() == 258) {
            key[KEY_F1] = 1;
            // The picture, 103 by 159 pixels, is expected at (108, 21), copied from row 81 of the
            // sheet, with black around it. The comparison stops at row 220, where the text begins.
            // Wrong pixels are counted, so that a bad picture gives one failure and not thousands.
            for (int i = 0; i < 320 * 220; ++i) {
                const int x = i % 320 - 108;
                const int y = i / 320 - 21;
                const bool inside = x >= 0 && x < 103 && y >= 0 && y < 159;
                const int expected = inside ? getpixel(bmp, x, 81 + y) : 0;
                wrong_pixels += getpixel(screen, i % 320, i / 320) != expected;
            }
        }
    };
    main_menu();

    EXPECT_EQ(wrong_pixels, 0);
    EXPECT_EQ(shown.at(1), std::string(39, ' ') + '.');
    // The line moves by one character a step and is 40 wide, so snapshots 40 steps apart join
    // without a gap or an overlap.
    EXPECT_EQ((shown.at(40) + shown.at(80) + shown.at(120) + shown.at(160)).substr(0, 127),
              ". . . Welcome to Greedy Glimbo PC. Press F1 to start or ESC to Quit. The controls "
              "are : Q - Up, Z - Down, I - Left, P - Right. ");
    EXPECT_EQ(shown.at(256), std::string(40, ' '));
    // A round is thus 256 steps long: step 257 looks like step 1.
    EXPECT_EQ(shown.at(257), shown.at(1));
}

TEST_F(OuterLoop, TheEndOfAGameKeepsOnlyABetterScore) {
    // The best score has to outlive begin_in: the 300 of the first game is what the 120 of the
    // second fails to beat.
    for (const auto& [score, best] : {std::pair{300, 300}, {120, 300}, {310, 310}}) {
        begin_in(0);
        glimbo.score = score;
        game_over();
        EXPECT_EQ(glimbo.best, best);
        EXPECT_THAT(calls, ElementsAre("stop_midi", "fade_out 2", "remove_int"));
    }
}

TEST_F(OuterLoop, ANewGameKeepsOnlyTheBestScoreAndTheSet) {
    begin_in(2);
    // Fills the records with leftovers of an earlier game, which game_init has to clear away, all
    // but the best score and the set.
    glimbo = {9, 9, up, 1, 5, 990, -1, 990};
    bell = {9, 9, -1, 2, 0};
    parkie.hold_off = level_loops = active_parkies = target_cycles = actual_cycles = 3;
    put_fruit(1, {4, 3}, 50);
    gametype = 1;
    game_init();

    EXPECT_THAT(calls, ElementsAre("install_timer", "install_int 90"));
    EXPECT_THAT((std::array<int, 6>{current_level, level_loops, active_fruit, fruit.present[1],
                                    target_cycles, actual_cycles}),
                testing::Each(0));
    EXPECT_EQ(active_parkies, 1);
    // No fruit, no newcomer, and a keeper who walks on.
    draws = {1, 1, 50};
    step();
    // The 96 in each of these shows that the second set was kept.
    EXPECT_TRUE(shows({1, 12}, {96 + 16, 0})) << "hero";
    EXPECT_TRUE(shows({15, 10}, {96 + 32, 16})) << "keeper";
    EXPECT_TRUE(shows({10, 18}, {96 + 64, 16})) << "bell";
    EXPECT_EQ(status_line(), "Passes 4 Score 00000 Best 00990");
}

TEST_F(OuterLoop, StepsMakeUpForPiledUpTicksAndThenWait) {
    tick();
    tick();
    // Two ticks are waiting, so both of these calls return at once.
    wait_for_tick();
    wait_for_tick();

    // The third call has no tick left and must block. It runs in a thread of its own, so that the
    // test can watch it do so and then release it.
    const std::future third = std::async(std::launch::async, wait_for_tick);
    EXPECT_EQ(third.wait_for(100ms), std::future_status::timeout);
    tick();
    // The thread has to finish before the counter is read.
    third.wait();
    EXPECT_EQ(actual_cycles, 3);
}

}  // namespace
