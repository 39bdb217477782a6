// The whole state of the game, as plain global records that every operation reads and writes.
// A table of several things is a group of parallel arrays, indexed by the thing's number.
#pragma once

#include <array>
#include <atomic>

#include "parks.h"

constexpr int screen_width = 320;
constexpr int screen_height = 240;

constexpr int max_parkies = 4;
constexpr int max_fruit = 4;
constexpr int parkie_stride_steps = 6;  // a keeper shows each walking frame for this long

// The hero.
struct Glimbo {
    int x;
    int y;
    Direction direction;
    int frame;         // of his walk, 0 or 1
    int tunnel_count;  // steps that he still spends hidden and frozen in a tunnel
    int score;
    int passes;  // lives
    int best;    // of the games finished since the program started
};

// The park keepers. Those from `active_parkies` up are out of play and hold stale values.
struct Parkies {
    std::array<int, max_parkies> x;
    std::array<int, max_parkies> y;
    std::array<Direction, max_parkies> direction;
    std::array<int, max_parkies> frame;           // of the walk, 0 or 1
    std::array<int, max_parkies> scared_count;    // steps for which the keeper can be caught
    std::array<int, max_parkies> anim_countdown;  // drawn steps until `frame` flips
    int hold_off;                                 // steps for which all are away and harmless
};

struct Bell {
    int x;
    int y;
    int step;   // the way it swings, +1 or -1
    int frame;  // of the swing, 0 to 3
    int present;
};

struct Flowers {
    FlowerSlots x;
    FlowerSlots y;
    FlowerSlots present;
};

struct Fruit {
    std::array<int, max_fruit> x;
    std::array<int, max_fruit> y;
    std::array<int, max_fruit> present;
    std::array<int, max_fruit> kind;   // which of the two pictures
    std::array<int, max_fruit> value;  // in points
};

inline Glimbo glimbo;
inline Parkies parkie;
inline Bell bell;
inline Flowers flower;
inline Fruit fruit;

inline int current_level;   // the park in play
inline int level_loops;     // how often the last park has been left in this game
inline int active_parkies;  // keepers in play, never less than one
inline int active_fruit;    // fruit lying in the park
inline int gametype;        // the graphics set: 0 summer, 1 winter
inline int retcode;         // scratch: the result of start-up, later of the hero's maze rule

// The pace: timer ticks counted and steps done. `target_cycles` is all that the timer's thread
// and the main thread share.
inline std::atomic<int> target_cycles;
inline int actual_cycles;
