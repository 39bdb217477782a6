/*
 * Starts the library without a display, loads the built data file and puts a memory bitmap in the
 * screen's place, so that tests can draw and look at the result. Text is read back by packing each
 * 8 x 8 square into one 64-bit number and looking it up in a table learnt by drawing the font.
 * That table is made at the first reading, so start_headless() has to come before it.
 */
#include "headless.h"

#include <cerrno>
#include <cstdlib>
#include <map>
#include <stdexcept>

#include "state.h"

namespace {

using Glyph = unsigned long long;  // 8 x 8 pixels, one bit each

Glyph glyph_at(int left, int top, const std::function<bool(int, int)>& is_ink) {
    Glyph glyph = 0;
    for (int pixel = 0; pixel < 64; ++pixel) {
        // The first pixel ends in the highest bit. Pixel 10 is column 2 of row 1.
        glyph = glyph << 1 | Glyph{is_ink(left + pixel % 8, top + pixel / 8)};
    }
    return glyph;
}

std::map<Glyph, char> learn_font() {
    std::map<Glyph, char> characters;
    BITMAP* slate = create_bitmap(8, 8);
    for (char character = ' '; character <= '~'; ++character) {
        textprintf_ex(slate, game_font(), 0, 0, 1, 0, "%c", character);
        // Two characters that look alike share a key, and the later one replaces the earlier.
        characters[glyph_at(0, 0, [&](int x, int y) { return getpixel(slate, x, y); })] = character;
    }
    destroy_bitmap(slate);
    return characters;
}

}  // namespace

void start_headless() {
    // The loaded file doubles as the mark that the work is done.
    if (dat) {
        return;
    }
    install_allegro(SYSTEM_NONE, &errno, std::atexit);
    dat = load_data_file(BUILD_DIR "/gg.dat");
    if (!dat) {
        throw std::runtime_error("the data file that was built is refused");
    }
    bind_data_file();
    screen = create_bitmap(screen_width, screen_height);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    text_mode(-1);
#pragma GCC diagnostic pop
}

std::string read_text(int left, int top, int length, const std::function<bool(int, int)>& is_ink) {
    static const std::map<Glyph, char> characters = learn_font();
    std::string text;
    for (int i = 0; i < length; ++i) {
        const auto match = characters.find(glyph_at(left + 8 * i, top, is_ink));
        text += match == characters.end() ? '?' : match->second;
    }
    return text;
}
