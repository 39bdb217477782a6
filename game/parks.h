// The four parks: their mazes, their flowers, where everybody starts and where the tunnels lead.
// All of it is constant. A park is named by its index, the value of `current_level`.
#pragma once

#include <array>
#include <vector>

constexpr int park_count = 4;
constexpr int maze_columns = 32;
constexpr int maze_rows = 23;
constexpr int flower_slots = 54;

// Also the order of the sprite rows in the sheet, and of a keeper's weights.
enum Direction : int { right, left, up, down };
inline constexpr std::array directions{right, left, up, down};

// Tile codes 1 to 6, between these two, are the pieces of wall.
constexpr int floor_tile = 0;
constexpr int door_tile = 7;

// A place in a maze. The hero, a keeper, the bell and a fruit cover 2 x 2 cells and are said to
// be on the top-left one.
struct Cell {
    int x;
    int y;
};

constexpr bool operator==(Cell a, Cell b) {
    return a.x == b.x && a.y == b.y;
}

struct Stance {
    Cell cell;
    Direction direction;
};

// Going `direction` from `mouth` leads to `target_row`, in the same column, whatever the maze
// holds beyond the mouth.
struct Tunnel {
    Cell mouth;
    Direction direction;
    int target_row;
};

struct Park {
    Cell hero_start;
    Stance keeper_start;
    Stance keeper_arrival;
    Cell bell;
    std::vector<Tunnel> tunnels;
};

extern const std::array<Park, park_count> parks;

// Column, row and present flag of each park's flower slots; the empty slots come last.
using FlowerSlots = std::array<int, flower_slots>;
using FlowerTable = std::array<FlowerSlots, park_count>;
extern const FlowerTable flowerx;
extern const FlowerTable flowery;
extern const FlowerTable flowere;

int tile_at(int park, Cell cell);
