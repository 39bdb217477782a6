// A build tool: paints grids of inks into an 8-bit BMP that carries the game's palette, entry for
// entry. The formats are in README.md.
//
//     paint OUTPUT.bmp WIDTH HEIGHT PALETTE GRID...
#include <allegro.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A palette line with this mark sets its colour but names no ink, so many entries may carry it and
// no grid can paint with them.
constexpr char no_ink = '-';

PALETTE colours;
std::map<char, int> entry_of_ink;

struct Line {
    std::string place;  // "file:number"
    std::string text;
};

[[noreturn]] void fail(const std::string& place, const std::string& problem) {
    std::cerr << place << ": " << problem << '\n';
    std::exit(EXIT_FAILURE);
}

// All but the blank lines and the comments.
std::vector<Line> lines_of(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        fail(path, "cannot be read");
    }
    std::vector<Line> lines;
    std::string text;
    // The count includes the skipped lines, so a reported place matches the line in an editor.
    for (int number = 1; std::getline(file, text); ++number) {
        if (!text.empty() && text.front() != ';') {
            lines.push_back({path + ':' + std::to_string(number), text});
        }
    }
    return lines;
}

// The library's palettes have six bits to a channel.
unsigned char channel(int rgb, int shift) {
    // The shift binds tighter than the mask. For 0xff8040 the shifts 16, 8 and 0 pick out 255, 128
    // and 64, which become 63, 32 and 16.
    return static_cast<unsigned char>((rgb >> shift & 0xff) >> 2);
}

void read_palette(const std::string& path) {
    for (const auto& [place, text] : lines_of(path)) {
        unsigned entry = 0;
        char ink = 0;
        int rgb = 0;
        // The entry is read before the switch to hex, so it is decimal and only the colour is
        // hexadecimal.
        if (!(std::istringstream(text) >> entry >> ink >> std::hex >> rgb) || entry >= PAL_SIZE) {
            fail(place, "expected an entry, an ink and a colour");
        }
        // `emplace` never replaces an ink that is already there, so its failure reveals a
        // duplicate.
        if (ink != no_ink && !entry_of_ink.emplace(ink, entry).second) {
            fail(place, "this ink is taken");
        }
        colours[entry] = {channel(rgb, 16), channel(rgb, 8), channel(rgb, 0), 0};
    }
}

void paint_grids(BITMAP* picture, const std::string& path) {
    int left = 0;
    int y = 0;
    std::size_t width = 0;
    // Each line is taken as a copy, because its spaces are erased below.
    for (auto [place, text] : lines_of(path)) {
        if (text.front() == '@') {
            if (!(std::istringstream(text.substr(1)) >> left >> y)) {
                fail(place, "expected @ X Y");
            }
            // Zero means that no row has set the width yet, so each block may have its own.
            width = 0;
            continue;
        }
        std::erase(text, ' ');
        if (width != 0 && text.size() != width) {
            fail(place, "this row is not as long as the one above");
        }
        width = text.size();
        for (int x = left; const char ink : text) {
            if (!entry_of_ink.contains(ink)) {
                fail(place, std::string("the palette has no ink ") + ink);
            }
            // `putpixel` would silently drop a pixel outside the bitmap, so the place is tested
            // first.
            if (!is_inside_bitmap(picture, x, y, FALSE)) {
                fail(place, "this row runs off the picture");
            }
            putpixel(picture, x++, y, entry_of_ink[ink]);
        }
        ++y;
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 6) {
        fail("usage", "paint OUTPUT.bmp WIDTH HEIGHT PALETTE GRID...");
    }
    if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0) {
        fail("paint", "cannot start Allegro");
    }
    BITMAP* picture = create_bitmap_ex(8, std::atoi(argv[2]), std::atoi(argv[3]));
    // A new bitmap holds leftover memory; clearing it gives entry 0 to every pixel that no grid
    // covers.
    clear_bitmap(picture);
    // This must precede the grids, which look their inks up in the map it fills.
    read_palette(argv[4]);
    for (int i = 5; i < argc; ++i) {
        paint_grids(picture, argv[i]);
    }
    if (save_bmp(argv[1], picture, colours) != 0) {
        fail(argv[1], "cannot be written");
    }
    destroy_bitmap(picture);
}
