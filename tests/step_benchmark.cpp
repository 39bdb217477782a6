// Times a busy play step, without its waits, against the bare library calls that its frame needs.
// The step should take at most 1.2 times as long, and under 1% of the fastest tick, 60 ms.
#include <benchmark/benchmark.h>

#include "headless.h"
#include "init.h"
#include "movement.h"
#include "state.h"

extern "C" void __wrap_vsync() {}  // NOLINT(bugprone-reserved-identifier): the linker's name

namespace {

// Park 1 has the most flowers. The hero stands at its entrance, well away from the keepers.
constexpr int park = 1;
constexpr Stance junction{{19, 9}, left};
constexpr int sprites = 1 + max_fruit + max_parkies + 1;

void play_step_with_four_keepers_and_four_fruit(benchmark::State& state) {
    start_headless();
    enter_park(park);
    bell.step = 1;
    fruit.x.fill(junction.cell.x);
    fruit.y.fill(junction.cell.y);
    fruit.present.fill(1);
    active_fruit = max_fruit;
    active_parkies = max_parkies;
    while (state.KeepRunning()) {
        for (int i = 0; i < max_parkies; ++i) {
            place_parkie(i, junction);
        }
        play_step();
    }
}
BENCHMARK(play_step_with_four_keepers_and_four_fruit)->Unit(benchmark::kMicrosecond);

void bare_library_calls(benchmark::State& state) {
    start_headless();
    std::vector<int> tiles;  // the park's own, since a wall takes longer to draw than the floor
    tiles.reserve(std::size_t{maze_rows} * maze_columns);
    for (int i = 0; i < maze_rows * maze_columns; ++i) {
        tiles.push_back(tile_at(park, {i % maze_columns, i / maze_columns}));
    }
    while (state.KeepRunning()) {
        BITMAP* frame = create_bitmap(screen_width, screen_height);
        clear_to_color(frame, 255);
        for (int i = 0; i < maze_rows * maze_columns; ++i) {
            masked_blit(bmp, frame, 8 * tiles[i], 64, 32 + i % maze_columns * 8,
                        28 + i / maze_columns * 8, 8, 8);
        }
        for (int i = 0; i < flower_slots; ++i) {
            masked_blit(bmp, frame, 64, 64, 4 * i, 100, 8, 8);
        }
        for (int i = 0; i < sprites; ++i) {
            masked_blit(bmp, frame, 32, 0, 16 * i, 120, 16, 16);
        }
        textprintf_ex(frame, game_font(), 32, 20, 0, -1, "Passes %i Score %05i Best %05i", 4, 0, 0);
        blit(frame, screen, 0, 0, 0, 0, screen_width, screen_height);
        destroy_bitmap(frame);
    }
}
BENCHMARK(bare_library_calls)->Unit(benchmark::kMicrosecond);

}  // namespace
