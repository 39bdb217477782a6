// The rules of play, from the small to the large: the maze, things to take, catches, the hero's
// step, the keepers' step, and last the play step that puts them in order.
//
// The same keys always give the same game. `rand` is never seeded, and the order of its draws is
// part of the rules: one draw more or less changes everything after it.
#include "movement.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <span>

#include "data_file.h"
#include "graphics.h"
#include "init.h"
#include "parks.h"
#include "state.h"

namespace {

constexpr int flower_points = 10;
constexpr int bell_points = 260;
constexpr int parkie_points = 100;
constexpr int least_fruit_points = 50;
constexpr int fruit_points_step = 10;
constexpr int fruit_values = 7;
constexpr int fruit_kinds = 2;

constexpr int tunnel_steps = 8;
constexpr int scared_steps = 200;
constexpr int hold_off_steps = 20;
constexpr int last_swing_frame = 3;

constexpr int speed_up_ms = 10;
constexpr int shortest_period_ms = 60;

// One chance in so many.
constexpr int fruit_odds = 150;
constexpr int arrival_odds = 500;
constexpr int joining_odds = 10;  // that a new keeper turns up beside a colleague

constexpr int full_volume = 255;
constexpr int half_volume = 125;
constexpr int centre_pan = 128;
constexpr int own_pitch = 1000;

void play_effect(const SAMPLE* sample, int pitch = own_pitch, int volume = full_volume) {
    play_sample(sample, volume, centre_pan, pitch, 0);
}

int random_below(int limit) {
    return std::rand() % limit;
}

bool one_in(int odds) {
    return random_below(odds) == 0;
}

// ---- The maze ----

Cell next_cell(Cell from, Direction direction) {
    constexpr Cell step[]{{+1, 0}, {-1, 0}, {0, -1}, {0, +1}};
    return {from.x + step[direction].x, from.y + step[direction].y};
}

Direction reverse_of(Direction direction) {
    constexpr std::array reverse{left, right, down, up};
    return reverse[direction];
}

// Whether the two cells just beyond a mover's 2 x 2 cells both hold `tile`.
bool both_ahead_are(int tile, Cell mover, Direction direction) {
    constexpr Cell ahead[][2]{
        {{2, 0}, {2, 1}},    // right
        {{-1, 0}, {-1, 1}},  // left
        {{0, -1}, {1, -1}},  // up
        {{0, 2}, {1, 2}},    // down
    };
    const auto holds_tile = [&](Cell offset) {
        return tile_at(current_level, {mover.x + offset.x, mover.y + offset.y}) == tile;
    };
    return holds_tile(ahead[direction][0]) && holds_tile(ahead[direction][1]);
}

const Tunnel* tunnel_from(Cell cell, Direction direction) {
    for (const Tunnel& way : parks[current_level].tunnels) {
        if (way.mouth == cell && way.direction == direction) {
            return &way;
        }
    }
    return nullptr;
}

// Whether 2 x 2 cells at this place share a cell with the hero's.
bool touches_glimbo(int x, int y) {
    return std::abs(x - glimbo.x) <= 1 && std::abs(y - glimbo.y) <= 1;
}

bool lies_under_glimbo(int x, int y) {
    return (x == glimbo.x || x == glimbo.x + 1) && (y == glimbo.y || y == glimbo.y + 1);
}

// ---- Flowers, bell and fruit ----

void check_for_flowers() {
    if (glimbo.tunnel_count != 0) {
        return;
    }
    for (int i = 0; i < flower_slots; ++i) {
        if (flower.present[i] && lies_under_glimbo(flower.x[i], flower.y[i])) {
            play_effect(eat, own_pitch / 2);
            glimbo.score += flower_points;
            flower.present[i] = 0;
        }
    }
}

// Unlike fruit, the bell can be taken in the step of a tunnel jump.
void check_for_bell() {
    if (bell.present && touches_glimbo(bell.x, bell.y)) {
        glimbo.score += bell_points;
        bell.present = 0;
        std::fill_n(parkie.scared_count.begin(), active_parkies, scared_steps);
    }
}

void check_for_fruit() {
    if (glimbo.tunnel_count != 0) {
        return;
    }
    for (int i = 0; i < max_fruit; ++i) {
        if (fruit.present[i] && touches_glimbo(fruit.x[i], fruit.y[i])) {
            play_effect(eatfruit);
            glimbo.score += fruit.value[i];
            fruit.present[i] = 0;
            --active_fruit;
        }
    }
}

void move_bell() {
    if (!bell.present) {
        return;
    }
    bell.frame += bell.step;
    if (bell.frame == 0 || bell.frame == last_swing_frame) {
        bell.step = bell.frame == 0 ? +1 : -1;
        play_effect(bellring);
    }
}

// ---- Catches ----

// A colour that flashes, and the palette entry that keeps a copy of it for afterwards.
struct FlashingColour {
    int colour;
    int copy;
};

constexpr FlashingColour glimbo_colours[]{{3, 240},   {119, 234}, {120, 235}, {121, 236},
                                          {122, 237}, {123, 238}, {124, 239}};
constexpr FlashingColour wall_colours[]{{13, 241}, {16, 253}};
constexpr int first_flash_entry = 249;
constexpr int last_flash_entry = 254;
constexpr int flash_ms = 50;
constexpr int catch_sweeps = 4;
constexpr int game_end_sweeps = 5;

void flash(std::span<const FlashingColour> colours, int sweeps, const SAMPLE* sample, int pitch,
           int volume) {
    for (int sweep = 0; sweep < sweeps; ++sweep) {
        play_effect(sample, pitch, volume);
        for (int entry = first_flash_entry; entry <= last_flash_entry; ++entry) {
            vsync();
            for (const FlashingColour& each : colours) {
                set_color(each.colour, &pal[entry]);
            }
            rest(flash_ms);
        }
    }
    vsync();
    for (const FlashingColour& each : colours) {
        set_color(each.colour, &pal[each.copy]);
    }
}

void glimbo_grabbed() {
    if (glimbo.tunnel_count != 0) {
        reveal_glimbo();
    }
    --glimbo.passes;
    flash(glimbo_colours, catch_sweeps, caught, own_pitch * 2, full_volume);
    zero_cycles();
    // Exactly 0: a second catch in the game's last step takes the passes to -1, which is never
    // shown, and doesn't end the game twice.
    if (glimbo.passes == 0) {
        draw_screen();
        flash(wall_colours, game_end_sweeps, gameend, own_pitch * 3 / 2, half_volume);
    } else {
        take_start_places();
    }
}

// Whichever keeper was caught, the one who comes back is keeper 0, no longer scared.
void parkie_grabbed() {
    glimbo.score += parkie_points;
    play_effect(keeper);
    place_parkie(0, parks[current_level].keeper_arrival);
    active_parkies = 1;
    parkie.hold_off = hold_off_steps;
}

// A tunnel hides the hero but doesn't protect him. Any catch but that of the last pass leaves one
// keeper in play, and so ends the loop.
void check_for_parkie() {
    for (int i = 0; i < active_parkies; ++i) {
        if (!touches_glimbo(parkie.x[i], parkie.y[i])) {
            continue;
        }
        if (parkie.scared_count[i] == 0) {
            glimbo_grabbed();
        } else {
            parkie_grabbed();
        }
    }
}

// ---- The hero ----

enum MoveResult : int { moved, blocked, reached_exit };

// The hero's maze rule. Where it allows the move, it also makes it.
int check_for_walls_glimbo(Direction direction) {
    const Cell here{glimbo.x, glimbo.y};
    if (const Tunnel* way = tunnel_from(here, direction)) {
        glimbo.tunnel_count = tunnel_steps;
        glimbo.y = way->target_row;
        play_effect(tunnel);
        return moved;
    }
    if (both_ahead_are(floor_tile, here, direction)) {
        const Cell next = next_cell(here, direction);
        glimbo.x = next.x;
        glimbo.y = next.y;
        return moved;
    }
    return direction == right && both_ahead_are(door_tile, here, direction) ? reached_exit
                                                                            : blocked;
}

// Of several keys held, the last in the order right, left, up, down wins.
Direction asked_direction() {
    constexpr std::array key_for{KEY_P, KEY_I, KEY_Q, KEY_Z};
    Direction asked = glimbo.direction;
    for (const Direction direction : directions) {
        if (key[key_for[direction]]) {
            asked = direction;
        }
    }
    return asked;
}

void next_level() {
    const int next_park = (current_level + 1) % park_count;
    if (next_park == 0) {
        ++level_loops;
        reset_timer(std::max(first_period_ms - speed_up_ms * level_loops, shortest_period_ms));
    }
    enter_park(next_park);
}

void move_glimbo() {
    if (glimbo.tunnel_count != 0) {
        --glimbo.tunnel_count;
        return;
    }
    const Direction asked = asked_direction();
    if (key[KEY_F4]) {
        gametype = 1 - gametype;  // at every step while it is held, not once for each press
    }
    if (key[KEY_ESC]) {
        glimbo.passes = 1;
        glimbo_grabbed();  // the rest of the step still runs, and may still score
    }

    check_for_flowers();  // flowers go before the move, so one shows under him for a frame
    retcode = check_for_walls_glimbo(asked);
    if (retcode == moved) {
        glimbo.direction = asked;
    } else if (retcode == blocked) {
        retcode = check_for_walls_glimbo(glimbo.direction);
    }
    check_for_bell();
    check_for_fruit();
    if (retcode == reached_exit) {
        next_level();
    }
}

// ---- The keepers ----

// The keepers' maze rule. Both doors are walls to them.
bool check_parkie_direction(int x, int y, Direction direction) {
    return tunnel_from({x, y}, direction) || both_ahead_are(floor_tile, {x, y}, direction);
}

// How much a keeper likes each way that is open to him. The totals are not always 100.
struct Liking {
    int onward;
    int side;
    int back;
};

Liking liking_at(int open_ways, bool can_go_on) {
    constexpr Liking corner{.onward = 0, .side = 95, .back = 5};
    constexpr Liking side_turning{.onward = 80, .side = 20, .back = 0};
    constexpr Liking t_junction{.onward = 0, .side = 48, .back = 4};
    constexpr Liking crossing{.onward = 94, .side = 3, .back = 0};
    if (open_ways == 3) {
        return can_go_on ? side_turning : t_junction;
    }
    return open_ways == 2 ? corner : crossing;
}

Direction weighted_pick(const std::array<int, directions.size()>& weight) {
    int pick = random_below(std::reduce(weight.begin(), weight.end())) + 1;
    for (const Direction direction : {right, left, up}) {
        pick -= weight[direction];
        if (pick <= 0) {
            return direction;
        }
    }
    return down;
}

// Keepers only roam: neither the hero's place nor being scared has any say in the choice.
Direction calculate_direction(int i) {
    const Direction current = parkie.direction[i];
    std::array<bool, directions.size()> open{};
    int open_ways = 0;
    Direction only_way = current;  // stands for a keeper who is walled in, as none is in our parks
    for (const Direction direction : directions) {
        open[direction] = check_parkie_direction(parkie.x[i], parkie.y[i], direction);
        if (open[direction]) {
            ++open_ways;
            only_way = direction;
        }
    }
    if (open_ways <= 1) {
        return only_way;
    }
    if (open_ways == 2 && open[current]) {
        return current;
    }

    const Liking liking = liking_at(open_ways, open[current]);
    std::array<int, directions.size()> weight{};
    weight.fill(liking.side);
    weight[current] = liking.onward;
    weight[reverse_of(current)] = liking.back;
    for (const Direction direction : directions) {
        if (!open[direction]) {
            weight[direction] = 0;
        }
    }
    return weighted_pick(weight);
}

void maybe_drop_fruit() {
    // The draw comes first: it is made even when there is no room for more fruit.
    if (!one_in(fruit_odds) || active_fruit == max_fruit) {
        return;
    }
    int slot = 0;
    while (fruit.present[slot]) {
        ++slot;
    }
    const int dropper = random_below(active_parkies);
    fruit.x[slot] = parkie.x[dropper];
    fruit.y[slot] = parkie.y[dropper];
    fruit.present[slot] = 1;
    fruit.value[slot] = least_fruit_points + fruit_points_step * random_below(fruit_values);
    fruit.kind[slot] = random_below(fruit_kinds);
    ++active_fruit;
}

void maybe_admit_parkie() {
    // Here too the draw is made whether or not a keeper could come.
    if (!one_in(arrival_odds) || active_parkies == max_parkies || parkie.scared_count[0] != 0) {
        return;
    }
    const int newcomer = active_parkies;
    Stance stance = parks[current_level].keeper_arrival;
    if (one_in(joining_odds)) {
        stance.cell = {parkie.x[newcomer - 1], parkie.y[newcomer - 1]};
    }
    place_parkie(newcomer, stance);
    ++active_parkies;
}

// A keeper steps into a tunnel and is at its other end at once, without being hidden.
void step_parkie(int i) {
    const Direction direction = calculate_direction(i);
    Cell next = next_cell({parkie.x[i], parkie.y[i]}, direction);
    for (const Tunnel& way : parks[current_level].tunnels) {
        if (next == next_cell(way.mouth, way.direction)) {
            next.y = way.target_row;
        }
    }
    parkie.x[i] = next.x;
    parkie.y[i] = next.y;
    parkie.direction[i] = direction;
    if (parkie.scared_count[i] != 0) {
        --parkie.scared_count[i];
    }
}

void move_parkies() {
    maybe_drop_fruit();
    maybe_admit_parkie();
    for (int i = 0; i < active_parkies; ++i) {
        step_parkie(i);
    }
}

}  // namespace

// ---- The play step ----

void play_step() {
    move_glimbo();
    if (parkie.hold_off == 0) {
        move_parkies();
    }
    move_bell();
    draw_screen();
    if (parkie.hold_off == 0) {
        check_for_parkie();
    } else {
        --parkie.hold_off;
    }
}
