// What the game relies on in its pictures, font and sounds, and a careless edit would break.
#include <set>
#include <span>

#include "stage.h"

namespace {

using Assets = Stage;

// The part of a rectangle's opaque pixels that have one of these colours.
double share(const std::set<int>& colours, Cell corner, int width, int height) {
    int opaque = 0;
    int matching = 0;
    for (int i = 0; i < width * height; ++i) {
        const int colour = getpixel(bmp, corner.x + i % width, corner.y + i / width);
        // Colour 0 is the transparent one and counts for neither side. A picture with no opaque
        // pixel gives 0 / 0, which is not a number and fails every comparison made below.
        opaque += colour != 0;
        matching += colours.contains(colour);
    }
    return static_cast<double>(matching) / opaque;
}

// A flash changes palette entries, not pictures, so anything else drawn in these colours would
// flash along.
TEST_F(Assets, TheFlashingColoursBelongToTheHeroAndTheWallsAlone) {
    const std::set hero{3, 119, 120, 121, 122, 123, 124};
    const std::set walls{13, 16};
    // The winter set lies 96 pixels right of the summer set. Each has four rows of six sprites,
    // the hero's in the first two columns: sprite 13 is column 1 of row 2, at (16, 32) in summer.
    for (const int set_left : {0, 96}) {
        for (int sprite = 0; sprite < 24; ++sprite) {
            const Cell corner{set_left + 16 * (sprite % 6), 16 * (sprite / 6)};
            const double own = share(hero, corner, 16, 16);
            EXPECT_TRUE(sprite % 6 < 2 ? own > 0.5 : own == 0) << corner << ": " << own;
            EXPECT_EQ(share(walls, corner, 16, 16), 0) << corner;
        }
        for (int tile = 0; tile < 9; ++tile) {
            const Cell corner{set_left + 8 * tile, 64};
            const double own = share(walls, corner, 8, 8);
            // The codes 0, 7 and 8 are not walls and must be free of the walls' colours.
            EXPECT_TRUE(tile >= 1 && tile <= 6 ? own > 0.5 : own == 0) << corner << ": " << own;
            EXPECT_EQ(share(hero, corner, 8, 8), 0) << corner;
        }
    }
}

TEST_F(Assets, EveryPrintableCharacterIsEightByEightAndUnlikeTheOthers) {
    EXPECT_EQ(text_height(game_font()), 8);
    for (char character = ' '; character <= '~'; ++character) {
        const std::string text{character};
        textout_ex(screen, game_font(), text.c_str(), 0, 0, 1, 0);
        EXPECT_EQ(text_length(game_font(), text.c_str()), 8) << text;
        // If two characters looked alike, the learnt table would hold only the later one, and the
        // earlier would read back wrongly.
        EXPECT_EQ(read_text(0, 0, 1, [](int x, int y) { return getpixel(screen, x, y); }), text);
    }
}

TEST_F(Assets, EffectsSwingBothWaysUnclippedAndStartAndEndInSilence) {
    // The samples are unsigned, so silence is the middle of the range. A wave that starts or ends
    // far from it is heard as a click.
    constexpr int silence = 0x8000;
    for (const SAMPLE* effect : {bellring, caught, eat, eatfruit, gameend, keeper, tunnel}) {
        SCOPED_TRACE(testing::Message() << "the effect of " << effect->len << " samples");
        ASSERT_EQ(effect->bits, 16);
        const std::span wave(static_cast<const unsigned short*>(effect->data), effect->len);
        const auto [lowest, highest] = std::minmax_element(wave.begin(), wave.end());
        EXPECT_NEAR(wave.front(), silence, 100);
        EXPECT_NEAR(wave.back(), silence, 100);
        // Each peak must lie 3,000 to 31,000 from the middle: loud enough to hear, yet short of
        // the limit of about 32,768 where it would be clipped.
        EXPECT_NEAR(*highest - silence, 17000, 14000);
        EXPECT_NEAR(silence - *lowest, 17000, 14000);
    }
}

}  // namespace
