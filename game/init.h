// Everything around the play itself: start-up, the pace, the title screen, and setting up and
// ending a game.
#pragma once

#include "parks.h"

// Why the program could not go on. The value is its exit status.
enum Failure : int {
    no_failure,
    library_failure,
    screen_failure,
    keyboard_failure,
    data_file_failure,
    sound_failure,
    timer_failure
};

// Starts the library and loads the data file. Returns the `Failure` of the first step that fails.
int initialise();

// Shuts the library down, says what failed and what to do about it, and exits.
[[noreturn]] void give_up(int failure);

constexpr int first_period_ms = 90;

// Forgets the ticks that have piled up, so that play doesn't race to make up for them.
void zero_cycles();
void reset_timer(int period_ms);

// Counts a step as done and holds on until the timer has caught up with it.
void wait_for_tick();

// The title screen. Returns 1 to quit the program, 0 to play.
int main_menu();

void place_parkie(int i, Stance stance);

// Puts the hero and a single keeper on the current park's start places.
void take_start_places();

// Makes `park` the current one, with its bell and all its flowers, and no fruit.
void enter_park(int park);

void game_init();
void game_over();
