// The data file, which holds every picture, sound and tune, and the handles that point into it.
// It is loaded once and stays until the program exits.
#pragma once

#include <allegro.h>

constexpr const char* data_file_name = "gg.dat";

// Objects are taken by position. assets/CMakeLists.txt packs them in this order.
enum DataPosition : int {
    bellring_position,
    caught_position,
    eat_position,
    eatfruit_position,
    gameend_position,
    font_position,
    sheet_position,
    palette_position,
    keeper_position,
    gallop_position,
    tunnel_position,
    waltz_position,
    object_count
};

inline DATAFILE* dat;
inline BITMAP* bmp;  // the sheet of sprites and tiles
inline PALETTE pal;  // the game's own copy: the fades and flashes never change it
inline SAMPLE* bellring;
inline SAMPLE* caught;
inline SAMPLE* eat;
inline SAMPLE* eatfruit;
inline SAMPLE* gameend;
inline SAMPLE* keeper;
inline SAMPLE* tunnel;
inline MIDI* waltz;   // the title tune
inline MIDI* gallop;  // the play tune

// Null if the file is missing, cut short, or doesn't hold what the game needs.
DATAFILE* load_data_file(const char* path);

// Points the handles into `dat`, and puts its palette on the screen and in `pal`.
void bind_data_file();

const FONT* game_font();
