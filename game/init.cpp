// Start-up, the pace, the title screen, and the beginning and end of a game, in that order.
// The build sets STARTING_SET, the one value in which the two programs differ.
#include "init.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "data_file.h"
#include "state.h"

// ---- Start-up ----

namespace {

// The library's full screen bypasses the window manager, and most Wayland compositors never send
// such a window a key, so there the game asks for an ordinary one. The library would then pass
// over a `gfx_card` that the player has chosen, so we look for that ourselves.
int screen_driver() {
    const char* wayland_display = std::getenv("WAYLAND_DISPLAY");
    if (!wayland_display || *wayland_display == '\0') {
        return GFX_AUTODETECT;
    }
    const int chosen = get_config_id("graphics", "gfx_card", GFX_AUTODETECT);
    return chosen == GFX_AUTODETECT ? GFX_AUTODETECT_WINDOWED : chosen;
}

// Once it has found instruments, the library's synthesiser fails the whole installation on a
// machine without a sound device. Such a machine plays in silence.
bool start_sound() {
    return install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr) == 0 ||
           install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr) == 0;
}

std::string data_file_path() {
    std::error_code ignored;
    return std::filesystem::current_path(ignored) / data_file_name;
}

std::string advice_on(int failure) {
    switch (failure) {
        case library_failure:
            return "cannot start the Allegro library; run the game on a desktop, with DISPLAY set";
        case screen_failure:
            return "cannot open a 320x240 screen; check DISPLAY, and gfx_card in allegro.cfg";
        case keyboard_failure:
            return "cannot use the keyboard; run the game on a desktop that has one";
        case data_file_failure:
            return "cannot load " + data_file_path() +
                   ": it is missing or damaged; copy it there again from the build";
        case sound_failure:
            return "cannot start sound; check the sound device, and digi_card in allegro.cfg";
        default:
            return "cannot start the timer; close some programs and try again";
    }
}

}  // namespace

int initialise() {
    if (install_allegro(SYSTEM_AUTODETECT, &errno, std::atexit) != 0) {
        return library_failure;
    }
    if (set_gfx_mode(screen_driver(), screen_width, screen_height, 0, 0) != 0) {
        return screen_failure;
    }
    set_color_depth(8);  // too late for the mode, which has the library's default depth: 8 as well
    if (install_keyboard() != 0) {
        return keyboard_failure;
    }
    dat = load_data_file(data_file_name);
    if (!dat) {
        return data_file_failure;
    }
    if (!start_sound()) {
        return sound_failure;
    }
    bind_data_file();
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    text_mode(-1);  // no background behind text
#pragma GCC diagnostic pop
    glimbo.best = 0;
    gametype = STARTING_SET;
    return no_failure;
}

void give_up(int failure) {
    allegro_exit();
    std::fprintf(stderr, "Greedy Glimbo: %s\n", advice_on(failure).c_str());
    std::exit(failure);
}

// ---- The pace ----

namespace {

// Runs on the timer's thread.
void increment_target_cycles() {
    ++target_cycles;
}

// Without ticks the next wait would never end.
void install_ticks(int period_ms) {
    if (install_int(increment_target_cycles, period_ms) != 0) {
        give_up(timer_failure);
    }
}

void start_pace(int period_ms) {
    zero_cycles();
    install_timer();
    install_ticks(period_ms);
}

void stop_pace() {
    remove_int(increment_target_cycles);
}

bool ahead_of_timer() {
    return actual_cycles > target_cycles;
}

}  // namespace

void zero_cycles() {
    target_cycles = 0;
    actual_cycles = 0;
}

void reset_timer(int period_ms) {
    zero_cycles();
    stop_pace();
    install_ticks(period_ms);
}

void wait_for_tick() {
    ++actual_cycles;
    while (ahead_of_timer()) {
        // Spins on purpose: a sleep would wake late, and the next step with it.
    }
}

// ---- The title screen ----

namespace {

constexpr int black = 0;
constexpr int slow_fade = 2;
constexpr int instant_fade = 64;
constexpr int looped = 1;

constexpr int picture_width = 103;
constexpr int picture_height = 159;
constexpr int picture_sheet_bottom = 239;
constexpr int picture_left = 108;
constexpr int picture_bottom = 179;
constexpr int rows_per_retrace = 20;

constexpr int strip_width = 160;
constexpr int strip_height = 8;
constexpr int strip_sheet_top = 72;

constexpr int scroller_top = 220;
constexpr int scroller_colour = 254;
constexpr int scroller_period_ms = 150;
constexpr int window_length = 40;
constexpr int scroll_cycle = 256;

constexpr std::string_view scroll_text =
    "                                        "
    ". . . Welcome to Greedy Glimbo PC. Press F1 to start or ESC to Quit. "
    "The controls are : Q - Up, Z - Down, I - Left, P - Right."
    " Code, pictures and music were home grown by the Greedy Glimbo team. Mind the flowers!    "
    "                                        ";
static_assert(scroll_text.size() == scroll_cycle + window_length);

// The picture piles up from its bottom row, each row falling from the top to its place.
void reveal_picture() {
    for (int row = 0; row < picture_height; ++row) {
        for (int height = picture_height; height > row; --height) {
            blit(bmp, screen, 0, picture_sheet_bottom - row, picture_left,
                 picture_bottom + 1 - height, picture_width, 1);
            if (row % rows_per_retrace == 0 && height % rows_per_retrace == 0) {
                vsync();
            }
        }
    }
}

void draw_scroller(int offset) {
    const std::string window{scroll_text.substr(offset, window_length)};
    vsync();
    for (int x = 0; x < screen_width; x += strip_width) {
        blit(bmp, screen, 0, strip_sheet_top, x, scroller_top, strip_width, strip_height);
    }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    textprintf(screen, game_font(), 0, scroller_top, scroller_colour, "%s", window.c_str());
#pragma GCC diagnostic pop
}

// Keys are read as held, not as pressed: an ESC still down from ending a game quits here.
int scroll_until_key() {
    int offset = 0;
    while (!key[KEY_F1]) {
        offset = (offset + 1) % scroll_cycle;
        draw_scroller(offset);
        ++actual_cycles;
        while (ahead_of_timer()) {
            if (key[KEY_ESC]) {
                return KEY_ESC;
            }
        }
    }
    return KEY_F1;
}

void blank_screen() {
    clear_to_color(screen, black);
    fade_in(pal, instant_fade);
}

}  // namespace

int main_menu() {
    blank_screen();
    install_timer();  // on X11 `vsync` doesn't wait without it, and nobody would see the reveal
    reveal_picture();
    start_pace(scroller_period_ms);
    play_midi(waltz, looped);

    if (scroll_until_key() == KEY_ESC) {
        stop_pace();
        fade_out(slow_fade);
        clear_to_color(screen, black);
        return 1;
    }
    fade_out(slow_fade);
    blank_screen();
    play_midi(gallop, looped);
    stop_pace();
    return 0;
}

// ---- A game's beginning and end ----

constexpr int starting_passes = 4;

void place_parkie(int i, Stance stance) {
    parkie.x[i] = stance.cell.x;
    parkie.y[i] = stance.cell.y;
    parkie.direction[i] = stance.direction;
    parkie.frame[i] = 0;
    parkie.scared_count[i] = 0;
    parkie.anim_countdown[i] = parkie_stride_steps;
}

// The tunnel count is left alone: a hero who was caught hidden starts again hidden.
void take_start_places() {
    const Park& park = parks[current_level];
    glimbo.x = park.hero_start.x;
    glimbo.y = park.hero_start.y;
    glimbo.direction = right;
    glimbo.frame = 0;
    place_parkie(0, park.keeper_start);
    active_parkies = 1;
}

// The bell's swing is left alone: it goes on from where it stopped in the last park.
void enter_park(int park) {
    current_level = park;
    take_start_places();
    parkie.hold_off = 0;
    bell.x = parks[park].bell.x;
    bell.y = parks[park].bell.y;
    bell.present = 1;
    flower = {flowerx[park], flowery[park], flowere[park]};
    fruit.present.fill(0);
    active_fruit = 0;
}

void game_init() {
    enter_park(0);
    glimbo.tunnel_count = 0;
    glimbo.score = 0;
    glimbo.passes = starting_passes;
    bell.step = +1;
    bell.frame = 0;
    level_loops = 0;
    start_pace(first_period_ms);
}

void game_over() {
    stop_midi();
    fade_out(slow_fade);
    stop_pace();
    glimbo.best = std::max(glimbo.best, glimbo.score);
}
