/*
 * Stands in for the waits, fades, timer, sound and random numbers that the game calls, and gives
 * the tests helpers to arrange a game and inspect it. The linker sends the game's calls to the
 * `__wrap_` functions, which log most of them as text in `calls` instead of waiting or playing. A
 * test starts from `begin_in`, edits the game's global records, runs `step`, then compares
 * positions, pixels or logged calls. All of this state is global, so it has to be reset before
 * each test.
 */
#include "stage.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace {

void record(const char* name, auto... arguments) {
    std::ostringstream call;
    call << name;
    ((call << ' ' << arguments), ...);
    calls.push_back(call.str());
}

// The table is rebuilt on each call, so it holds the sound pointers as they are now. A sound that
// is not listed makes `at` throw.
const char* name_of(const void* sound) {
    const std::map<const void*, const char*> names{
        {bellring, "bellring"}, {caught, "caught"},   {eat, "eat"},
        {eatfruit, "eatfruit"}, {gameend, "gameend"}, {keeper, "keeper"},
        {tunnel, "tunnel"},     {waltz, "waltz"},     {gallop, "gallop"}};
    return names.at(sound);
}

}  // namespace

// NOLINTBEGIN(bugprone-reserved-identifier): the linker dictates these names.
extern "C" {

void __wrap_vsync() {
    record("vsync");
    if (on_vsync) {
        on_vsync();
    }
}

void __wrap_rest(unsigned milliseconds) {
    record("rest", milliseconds);
}

void __wrap_fade_in(const RGB* palette, int speed) {
    record("fade_in", speed);
    // The whole palette is set at once, and FALSE skips the wait for a retrace.
    set_palette_range(palette, 0, PAL_SIZE - 1, FALSE);
}

void __wrap_fade_out(int speed) {
    record("fade_out", speed);
}

int __wrap_install_timer() {
    record("install_timer");
    return 0;
}

int __wrap_install_int(void (*callback)(), long period) {
    record("install_int", period);
    tick = callback;
    return 0;
}

void __wrap_remove_int(void (*callback)()) {
    record("remove_int");
    EXPECT_EQ(callback, tick);
}

int __wrap_play_sample(const SAMPLE* sample, int volume, int pan, int pitch, int loop) {
    record("play", name_of(sample), volume, pan, pitch, loop);
    return 0;
}

int __wrap_play_midi(MIDI* tune, int loop) {
    record("play_midi", name_of(tune), loop);
    return 0;
}

void __wrap_stop_midi() {
    record("stop_midi");
}

int __wrap_rand() {
    ++draws_made;
    // The draw is counted even when the queue is empty and the fallback is used.
    if (draws.empty()) {
        return 1;
    }
    const int draw = draws.front();
    draws.pop_front();
    return draw;
}
}
// NOLINTEND(bugprone-reserved-identifier)

void Stage::SetUp() {
    start_headless();
    set_palette(pal);
    std::fill_n(key, KEY_MAX, 0);
    on_vsync = nullptr;
    gametype = 0;
    glimbo.best = 0;
    begin_in(0);
}

void begin_in(int park) {
    game_init();
    if (park != 0) {
        enter_park(park);
    }
    // Clearing comes last because starting a game or entering a park may log calls and use draws.
    // Queue draws after this function, or they are lost.
    calls.clear();
    draws.clear();
    draws_made = 0;
}

void put_glimbo(Cell cell, Direction direction) {
    glimbo.x = cell.x;
    glimbo.y = cell.y;
    glimbo.direction = direction;
}

// Expects a free slot: `active_fruit` goes up even if the slot was already filled.
void put_fruit(int slot, Cell cell, int value) {
    fruit.x[slot] = cell.x;
    fruit.y[slot] = cell.y;
    fruit.value[slot] = value;
    fruit.kind[slot] = slot % 2;
    fruit.present[slot] = 1;
    ++active_fruit;
}

void set_parkies(const std::vector<Stance>& stances) {
    active_parkies = 0;
    for (const Stance& stance : stances) {
        place_parkie(active_parkies++, stance);
    }
}

void send_parkies_away() {
    parkie.hold_off = 1'000'000;
}

void send_glimbo_away() {
    put_glimbo({-9, -9}, right);
    glimbo.tunnel_count = 1'000'000;
}

void step(const std::vector<int>& held) {
    for (const int code : held) {
        key[code] = 1;
    }
    play_step();
    // Keys last for one step, so a longer press needs them passed again each time.
    std::fill_n(key, KEY_MAX, 0);
}

void leave_park() {
    // Indexed by `current_level`, so it covers levels 0 to 3.
    constexpr Cell before_exit[]{{28, 18}, {28, 9}, {29, 1}, {29, 19}};
    put_glimbo(before_exit[current_level], right);
    step();
}

Stance glimbo_stance() {
    return {{glimbo.x, glimbo.y}, glimbo.direction};
}

Stance parkie_stance(int i) {
    return {{parkie.x[i], parkie.y[i]}, parkie.direction[i]};
}

// The prefix "play" also matches "play_midi"; "play " with the space picks out samples only.
Calls calls_starting(const std::string& prefix) {
    Calls found;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(found),
                 [&](const std::string& call) { return call.starts_with(prefix); });
    return found;
}

bool shows(Cell cell, Cell source, int size) {
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int colour = getpixel(bmp, source.x + x, source.y + y);
            // Source colour 0 is transparent and skipped. Cells are 8 pixels wide, so cell (2, 3)
            // starts at pixel (48, 52).
            if (colour && colour != getpixel(screen, 32 + 8 * cell.x + x, 28 + 8 * cell.y + y)) {
                return false;
            }
        }
    }
    return true;
}

std::string status_line() {
    const std::string line =
        read_text(32, 20, 36, [](int x, int y) { return getpixel(screen, x, y) == 0; });
    // For a blank line the search gives `npos`, and adding 1 wraps to 0, leaving an empty string.
    return line.substr(0, line.find_last_not_of(' ') + 1);
}

bool same_colour(RGB a, RGB b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

bool operator==(Stance a, Stance b) {
    return a.cell == b.cell && a.direction == b.direction;
}

std::ostream& operator<<(std::ostream& out, Cell cell) {
    return out << '(' << cell.x << ", " << cell.y << ')';
}

std::ostream& operator<<(std::ostream& out, Stance stance) {
    constexpr std::array names{"right", "left", "up", "down"};
    return out << stance.cell << ' ' << names[stance.direction];
}
