// Greedy Glimbo's entry: title screen and games in turn, until the player quits.
#include <allegro.h>

#include <filesystem>

#include "init.h"
#include "movement.h"
#include "state.h"

namespace {

// The data file lies beside the program. If the change fails, it is looked for where we are.
void enter_directory_of(const std::filesystem::path& program) {
    if (program.has_parent_path()) {
        std::error_code ignored;
        std::filesystem::current_path(program.parent_path(), ignored);
    }
}

void play_game() {
    game_init();
    while (glimbo.passes > 0) {
        play_step();
        wait_for_tick();
    }
    game_over();
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc > 0) {
        enter_directory_of(argv[0]);
    }
    retcode = initialise();
    if (retcode != no_failure) {
        give_up(retcode);
    }
    while (main_menu() == 0) {
        play_game();
    }
    allegro_exit();
    return 0;
}
