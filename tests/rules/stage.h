// The stage for the rule tests: a new game on a memory screen, with time, sound and chance taken
// over. The tests set the records, run real play steps, and look at what came of them.
#pragma once

#include <gmock/gmock.h>

#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "headless.h"
#include "init.h"
#include "movement.h"
#include "state.h"

using testing::ElementsAre;
using testing::IsEmpty;
using Calls = std::vector<std::string>;

// The calls that were taken over, in order: "vsync", "rest 50", "play eat 255 128 500 0", ...
inline Calls calls;

// What `rand` gives next. After these it gives 1, which drops no fruit and brings no keeper.
inline std::deque<int> draws;
inline int draws_made;

inline std::function<void()> on_vsync;
inline void (*tick)();  // the callback that the game last handed to the timer

struct Stage : testing::Test {
    void SetUp() override;
};

// A new game, moved on to `park`, with nothing in `calls`.
void begin_in(int park);

void put_glimbo(Cell cell, Direction direction);
void put_fruit(int slot, Cell cell, int value);
void set_parkies(const std::vector<Stance>& stances);
void send_parkies_away();
void send_glimbo_away();  // off the map and frozen, where no keeper can touch him

// One play step with these keys held.
void step(const std::vector<int>& held = {});

// Puts the hero against the current park's exit and walks him through it.
void leave_park();

Stance glimbo_stance();
Stance parkie_stance(int i);
Calls calls_starting(const std::string& prefix);

// Whether the screen shows the opaque pixels of the sheet's square at `source` on `cell`.
bool shows(Cell cell, Cell source, int size = 16);
std::string status_line();

bool same_colour(RGB a, RGB b);
bool operator==(Stance a, Stance b);
std::ostream& operator<<(std::ostream& out, Cell cell);
std::ostream& operator<<(std::ostream& out, Stance stance);
