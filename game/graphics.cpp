// One frame of play, built up in layers off screen and then shown in one piece.
// Every picture comes from the sheet; assets/README.md has its layout.
#include "graphics.h"

#include "data_file.h"
#include "parks.h"
#include "state.h"

namespace {

constexpr int cell_size = 8;
constexpr int sprite_size = 16;
constexpr int maze_left = 32;
constexpr int maze_top = 28;

constexpr int status_top = 20;
constexpr int status_colour = 0;
constexpr std::array background_of_set{255, 11};

// The sheet: two graphics sets side by side, each a grid of sprites above one row of tiles.
constexpr int set_width = 96;
constexpr int glimbo_column = 0;  // and the next, for his other frame
constexpr int parkie_column = 2;  // likewise
constexpr int bell_column = 4;
constexpr int fruit_column = 5;
constexpr int scared_column = 5;
constexpr int scared_row = 2;
constexpr int tiles_top = 64;
constexpr int flower_tile = 8;

BITMAP* framebuffer;

void put_picture(BITMAP* target, int sheet_x, int sheet_y, int size, Cell cell) {
    masked_blit(bmp, target, sheet_x + set_width * gametype, sheet_y,
                maze_left + cell_size * cell.x, maze_top + cell_size * cell.y, size, size);
}

void put_tile(int tile, Cell cell) {
    put_picture(framebuffer, cell_size * tile, tiles_top, cell_size, cell);
}

void put_sprite(int column, int row, Cell cell, BITMAP* target = framebuffer) {
    put_picture(target, sprite_size * column, sprite_size * row, sprite_size, cell);
}

void put_glimbo(BITMAP* target) {
    put_sprite(glimbo_column + glimbo.frame, glimbo.direction, {glimbo.x, glimbo.y}, target);
}

void draw_level(int park) {
    for (int y = 0; y < maze_rows; ++y) {
        for (int x = 0; x < maze_columns; ++x) {
            put_tile(tile_at(park, {x, y}), {x, y});
        }
    }
}

void draw_bell() {
    if (bell.present) {
        put_sprite(bell_column, bell.frame, {bell.x, bell.y});
    }
}

void draw_flowers() {
    for (int i = 0; i < flower_slots; ++i) {
        if (flower.present[i]) {
            put_tile(flower_tile, {flower.x[i], flower.y[i]});
        }
    }
}

void draw_fruit() {
    for (int i = 0; i < max_fruit; ++i) {
        if (fruit.present[i]) {
            put_sprite(fruit_column, fruit.kind[i], {fruit.x[i], fruit.y[i]});
        }
    }
}

void draw_parkies() {
    for (int i = 0; i < active_parkies; ++i) {
        if (--parkie.anim_countdown[i] == 0) {
            parkie.frame[i] = 1 - parkie.frame[i];
            parkie.anim_countdown[i] = parkie_stride_steps;
        }
        const Cell cell{parkie.x[i], parkie.y[i]};
        if (parkie.scared_count[i] != 0) {
            put_sprite(scared_column, scared_row + parkie.frame[i], cell);
        } else {
            put_sprite(parkie_column + parkie.frame[i], parkie.direction[i], cell);
        }
    }
}

// He chomps away even when he stands against a wall.
void draw_glimbo() {
    if (glimbo.tunnel_count == 0) {
        glimbo.frame = 1 - glimbo.frame;
        put_glimbo(framebuffer);
    }
}

void draw_status() {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    textprintf(framebuffer, game_font(), maze_left, status_top, status_colour,
               "Passes %i Score %05i Best %05i", glimbo.passes, glimbo.score, glimbo.best);
#pragma GCC diagnostic pop
}

}  // namespace

void draw_screen() {
    // The bitmap lives for one step on purpose: nothing can carry over from the last frame.
    framebuffer = create_bitmap(screen_width, screen_height);
    if (!framebuffer) {
        return;  // out of memory: the last frame stays up, and play goes on
    }
    clear_to_color(framebuffer, background_of_set[gametype]);
    draw_level(current_level);
    draw_bell();
    draw_flowers();
    draw_fruit();
    if (parkie.hold_off == 0) {
        draw_parkies();
    }
    draw_glimbo();
    draw_status();
    vsync();
    blit(framebuffer, screen, 0, 0, 0, 0, screen_width, screen_height);
    destroy_bitmap(framebuffer);
    framebuffer = nullptr;
}

void reveal_glimbo() {
    put_glimbo(screen);
}
