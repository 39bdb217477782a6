// Loading the data file, refusing one that the game couldn't play with, and binding its objects.
#include "data_file.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<int, object_count> kind_at_position{
    DAT_SAMPLE, DAT_SAMPLE,  DAT_SAMPLE, DAT_SAMPLE, DAT_SAMPLE, DAT_FONT,
    DAT_BITMAP, DAT_PALETTE, DAT_SAMPLE, DAT_MIDI,   DAT_SAMPLE, DAT_MIDI};

constexpr int sheet_width = 192;
constexpr int sheet_height = 240;

// Reads rather than seeks, since a seek past the end of the file succeeds.
bool skip_bytes(PACKFILE* file, long count) {
    std::array<char, 4096> scratch{};
    while (count > 0) {
        const long part = std::min(count, std::ssize(scratch));
        if (pack_fread(scratch.data(), part, file) != part) {
            return false;
        }
        count -= part;
    }
    return count == 0;
}

// An object is any number of properties (mark, name, length, text), then its kind, its stored
// length, its unpacked length and its bytes. At the end of the file every number reads as -1.
bool skip_object(PACKFILE* file) {
    while (pack_mgetl(file) == DAT_PROPERTY) {
        if (!skip_bytes(file, 4) || !skip_bytes(file, pack_mgetl(file))) {
            return false;
        }
    }
    const long stored_length = pack_mgetl(file);
    return skip_bytes(file, 4) && skip_bytes(file, stored_length);
}

// `load_datafile` crashes on a file that is cut short, so the file is walked to its end first.
bool is_whole(const char* path) {
    PACKFILE* file = pack_fopen(path, F_READ_PACKED);
    if (!file) {
        return false;
    }
    const long objects = pack_mgetl(file) == DAT_MAGIC ? pack_mgetl(file) : 0;
    bool whole = objects >= object_count;
    for (long i = 0; whole && i < objects; ++i) {
        whole = skip_object(file);
    }
    pack_fclose(file);
    return whole;
}

bool suits_the_game(const DATAFILE* objects) {
    for (int position = 0; position < object_count; ++position) {
        if (objects[position].type != kind_at_position[position]) {
            return false;
        }
    }
    auto* sheet = static_cast<BITMAP*>(objects[sheet_position].dat);
    return bitmap_color_depth(sheet) == 8 && sheet->w >= sheet_width && sheet->h >= sheet_height &&
           objects[palette_position].size >= long{sizeof(PALETTE)};
}

template <typename Object>
Object* object_at(DataPosition position) {
    return static_cast<Object*>(dat[position].dat);
}

}  // namespace

DATAFILE* load_data_file(const char* path) {
    if (!is_whole(path)) {
        return nullptr;
    }
    set_color_conversion(COLORCONV_NONE);  // or a sheet of any depth would pass for an 8-bit one
    DATAFILE* objects = load_datafile(path);
    if (objects && !suits_the_game(objects)) {
        unload_datafile(objects);
        return nullptr;
    }
    return objects;
}

void bind_data_file() {
    bellring = object_at<SAMPLE>(bellring_position);
    caught = object_at<SAMPLE>(caught_position);
    eat = object_at<SAMPLE>(eat_position);
    eatfruit = object_at<SAMPLE>(eatfruit_position);
    gameend = object_at<SAMPLE>(gameend_position);
    bmp = object_at<BITMAP>(sheet_position);
    keeper = object_at<SAMPLE>(keeper_position);
    gallop = object_at<MIDI>(gallop_position);
    tunnel = object_at<SAMPLE>(tunnel_position);
    waltz = object_at<MIDI>(waltz_position);
    set_palette(object_at<RGB>(palette_position));
    get_palette(pal);
}

const FONT* game_font() {
    return object_at<FONT>(font_position);
}
