// The hero's keys, his maze rule and the tunnels.
#include "stage.h"

namespace {

using Hero = Stage;

struct Move {
    const char* what;
    int park;
    Stance from;
    std::vector<int> held;
    Stance to;
};

// Plays one step from a given stance. The park has to be set up first, as that would undo the
// placing of the hero, and the keepers are sent away so that none can catch him.
void expect_move(const Move& move) {
    begin_in(move.park);
    send_parkies_away();
    put_glimbo(move.from.cell, move.from.direction);
    step(move.held);
    EXPECT_EQ(glimbo_stance(), move.to) << move.what;
    // A move that led through the exit would show up here as another park.
    EXPECT_EQ(current_level, move.park) << move.what;
}

TEST_F(Hero, FollowsTheKeysAsFarAsTheMazeAllows) {
    // A turn needs both cells on that side free, as the hero is two cells wide; otherwise he goes
    // straight on if he can. Of several keys only the strongest counts, in the order Z, Q, I, P:
    // at (5, 3) going left, the blocked Z wins over P, so he walks on to (4, 3) and doesn't
    // reverse.
    const Move moves[]{
        {"walks on unasked", 0, {{4, 3}, right}, {}, {{5, 3}, right}},
        {"stands at a wall", 0, {{7, 3}, right}, {}, {{7, 3}, right}},
        {"reverses at once", 0, {{4, 3}, right}, {KEY_I}, {{3, 3}, left}},
        {"carries on past a blocked turn", 0, {{4, 3}, right}, {KEY_Q}, {{5, 3}, right}},
        {"needs the first cell free", 0, {{6, 3}, left}, {KEY_Z}, {{5, 3}, left}},
        {"needs the second cell free", 0, {{2, 3}, right}, {KEY_Z}, {{3, 3}, right}},
        {"can't leave by the entrance", 0, {{1, 12}, left}, {}, {{1, 12}, left}},
        {"can't leave by half a door", 0, {{28, 17}, right}, {}, {{28, 17}, right}},
        {"can turn away from the exit", 0, {{28, 18}, right}, {KEY_Q}, {{28, 17}, up}},
        {"P", 3, {{15, 10}, up}, {KEY_P}, {{16, 10}, right}},
        {"I over P", 3, {{15, 10}, up}, {KEY_P, KEY_I}, {{14, 10}, left}},
        {"Q over I", 3, {{15, 10}, right}, {KEY_I, KEY_Q}, {{15, 9}, up}},
        {"Z over Q", 3, {{15, 10}, right}, {KEY_Q, KEY_Z}, {{15, 11}, down}},
        {"the losing key isn't tried", 0, {{5, 3}, left}, {KEY_P, KEY_Z}, {{4, 3}, left}},
        {"a tunnel leads one way", 1, {{13, 19}, down}, {KEY_Q}, {{13, 18}, up}},
    };
    for (const Move& move : moves) {
        expect_move(move);
        EXPECT_EQ(glimbo.tunnel_count, 0) << move.what;
    }
}

TEST_F(Hero, JumpsThroughEveryTunnel) {
    // A jump takes a single step and ends at the far mouth, facing the way he went in: down from
    // (4, 19) leads to (4, 2).
    const Move jumps[]{
        {"though the way is free", 0, {{16, 14}, right}, {KEY_Q}, {{16, 6}, up}},
        {"after a blocked turn", 1, {{13, 1}, up}, {KEY_I}, {{13, 19}, up}},
        {"park 1 down", 1, {{13, 19}, down}, {}, {{13, 1}, down}},
        {"west down", 3, {{4, 19}, down}, {}, {{4, 2}, down}},
        {"east down", 3, {{26, 19}, down}, {}, {{26, 2}, down}},
        {"west up", 3, {{4, 2}, down}, {KEY_Q}, {{4, 19}, up}},
        {"east up", 3, {{26, 2}, up}, {}, {{26, 19}, up}},
    };
    for (const Move& jump : jumps) {
        expect_move(jump);
        EXPECT_EQ(glimbo.tunnel_count, 8) << jump.what;
        // Exactly one sound for each jump, which relies on the list of calls starting afresh with
        // each park that is set up.
        EXPECT_THAT(calls_starting("play tunnel"), ElementsAre("play tunnel 255 128 1000 0"));
    }
}

TEST_F(Hero, IsFrozenAndDeafForEightStepsInATunnel) {
    send_parkies_away();
    put_glimbo({16, 14}, up);
    // The jump itself, to (16, 6). The eight frozen steps are counted from here.
    step();
    const int score = glimbo.score;
    for (int i = 0; i < 8; ++i) {
        // P would move him, F4 would flip the set and Esc would take his passes. The checks show
        // that none of them does.
        step({KEY_P, KEY_F4, KEY_ESC});
        ASSERT_EQ(glimbo_stance(), (Stance{{16, 6}, up}));
        ASSERT_EQ(gametype, 0);
    }
    EXPECT_EQ(glimbo.passes, 4);
    EXPECT_EQ(glimbo.score, score);

    // The ninth step obeys again, and also pays for the flower he has been standing on.
    step({KEY_P});
    EXPECT_EQ(glimbo.x, 17);
    EXPECT_EQ(glimbo.score, score + 10);
}

TEST_F(Hero, ReachesTheExitAfterABlockedTurnToo) {
    put_glimbo({28, 18}, right);
    // There is no way down at the exit, so the turn fails and going straight on takes him out into
    // park 1.
    step({KEY_Z});
    EXPECT_EQ(current_level, 1);
}

TEST_F(Hero, F4FlipsTheSetAtEveryStep) {
    // The set starts at 0, so three steps with the key down give 1, 0 and 1.
    for (const int set : {1, 0, 1}) {
        step({KEY_F4});
        EXPECT_EQ(gametype, set);
    }
}

TEST_F(Hero, EscEndsTheGameAndTheStepStillRuns) {
    put_glimbo({4, 3}, right);
    step({KEY_ESC});
    EXPECT_EQ(glimbo.passes, 0);
    EXPECT_EQ(calls_starting("play gameend").size(), 5);
    // The flower and the move from 4 to 5 belong to the rest of the step, after the game has
    // ended.
    EXPECT_EQ(glimbo.score, 10);
    EXPECT_EQ(glimbo.x, 5);
    // Fruit and arrivals take one draw each; a keeper may add a third.
    EXPECT_GE(draws_made, 2);
}

}  // namespace
