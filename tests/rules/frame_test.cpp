// The frame, checked by its pixels.
#include "graphics.h"
#include "stage.h"

namespace {

using Frame = Stage;

TEST_F(Frame, ShowsEveryParkInEitherSet) {
    for (int park = 0; park < park_count; ++park) {
        for (const int set : {0, 1}) {
            begin_in(park);
            gametype = set;
            // Hero, keepers, bell and flowers are all put out of sight, so that nothing covers a
            // tile of the maze.
            glimbo.tunnel_count = parkie.hold_off = 1;
            bell.present = 0;
            flower.present.fill(0);
            draw_screen();

            EXPECT_EQ(getpixel(screen, 319, 239), set == 0 ? 255 : 11);
            for (int i = 0; i < maze_rows * maze_columns; ++i) {
                const Cell cell{i % maze_columns, i / maze_columns};
                // The second set lies 96 pixels to the right of the first on the sheet, and tiles
                // are 8 pixels wide. Tile 3 of set 1 is therefore expected from x 120, y 64.
                ASSERT_TRUE(shows(cell, {96 * set + 8 * tile_at(park, cell), 64}, 8))
                    << "park " << park << ", set " << set << ", " << cell;
            }
        }
    }
}

// Nothing is taken away between the checks: each adds one more thing on the same cell, so it must
// hide all that was put there before. The order of the statements is the order of the layers.
TEST_F(Frame, LaysEachLayerOverTheOneBefore) {
    constexpr Cell spot{10, 18};  // the bell's
    for (const int set : {0, 1}) {
        begin_in(0);
        gametype = set;
        const auto on_top = [&](Cell source, int size = 16) {
            draw_screen();
            return shows(spot, {96 * set + source.x, source.y}, size);
        };

        bell.frame = 2;
        EXPECT_TRUE(on_top({64, 32})) << "bell";
        flower.x[0] = spot.x;
        flower.y[0] = spot.y;
        EXPECT_TRUE(on_top({64, 64}, 8)) << "flower";
        put_fruit(0, spot, 50);
        EXPECT_TRUE(on_top({80, 0})) << "fruit";
        put_fruit(3, spot, 50);
        EXPECT_TRUE(on_top({80, 16})) << "later fruit";
        set_parkies({{spot, down}, {spot, up}});
        EXPECT_TRUE(on_top({32, 32})) << "later keeper";
        // Index 1 is the keeper drawn last, the one who can be seen.
        parkie.scared_count[1] = 1;
        parkie.frame[1] = 1;
        EXPECT_TRUE(on_top({80, 48})) << "scared keeper";
        put_glimbo(spot, left);
        // Drawing moves the hero's frame on, so 0 here is seen as the second picture, at x 16.
        glimbo.frame = 0;
        EXPECT_TRUE(on_top({16, 16})) << "hero";
    }
}

TEST_F(Frame, TheHeroChangesFrameAtEveryStepAndAKeeperAtEverySixth) {
    for (int i = 1; i <= 14; ++i) {
        draw_screen();
        EXPECT_TRUE(shows({1, 12}, {16 * (i % 2), 0})) << i;
        // Draws 1 to 5 show the picture at x 32, draws 6 to 11 the one at x 48, and 12 to 14 the
        // first again.
        EXPECT_TRUE(shows({16, 10}, {32 + 16 * (i / 6 % 2), 16})) << i;
    }
}

TEST_F(Frame, WhoIsAwayIsNeitherDrawnNorAnimated) {
    // This draw animates everybody once, to frame 1 and a countdown of 5. The second draw, with
    // them away, must leave both numbers alone.
    draw_screen();
    glimbo.tunnel_count = parkie.hold_off = 1;
    bell.present = 0;
    draw_screen();
    for (const Cell cell : {Cell{1, 12}, Cell{16, 10}, Cell{10, 18}}) {
        // The middle of a 16-pixel figure: for cell (1, 12) that is pixel (48, 132).
        EXPECT_EQ(getpixel(screen, 32 + 8 * cell.x + 8, 28 + 8 * cell.y + 8), 255) << cell;
    }
    EXPECT_EQ(glimbo.frame, 1);
    EXPECT_EQ(parkie.anim_countdown[0], 5);
}

TEST_F(Frame, TheStatusLinePadsScoresButNeverCutsThem) {
    glimbo.score = 70;
    // Six digits, one more than the padding fills, so all of them must appear.
    glimbo.best = 123450;
    draw_screen();
    EXPECT_EQ(status_line(), "Passes 4 Score 00070 Best 123450");
}

}  // namespace
