// The real programs, unmodified, played with real key presses and judged by what they show, what
// they sound like and how they exit.
#include <gmock/gmock.h>

#include <fstream>

#include "desktop.h"
#include "headless.h"
#include "state.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

constexpr const char* summer_program = BUILD_DIR "/greedyglimbo";
constexpr const char* winter_program = BUILD_DIR "/greedyglimbo-alt";
constexpr int summer_background = 255;
constexpr int winter_background = 11;
constexpr double audible = 0.005;  // the tunes measure about 0.02, play without one 0.0001

// Palette levels run from 0 to 63 and the screen's from 0 to 255. The margin of 3 admits a display
// that scales by shifting: level 63 may show as 63 * 4 = 252 instead of 255.
bool is_colour(unsigned long pixel, int entry) {
    const auto near = [&](int shift, int level) {
        return std::abs(static_cast<int>(pixel >> shift & 0xff) - level * 255 / 63) <= 3;
    };
    return near(16, pal[entry].r) && near(8, pal[entry].g) && near(0, pal[entry].b);
}

struct Programs : testing::Test {
    Desktop desktop;

    // The test process needs the palette and the font for itself, to recognise colours and text in
    // the pictures. The game under test loads its own.
    void SetUp() override { start_headless(); }

    [[nodiscard]] std::string text_at(int left, int top, int length, int colour) const {
        // One picture serves for the whole line; taking one per character would mix different
        // moments of a moving text.
        const auto pixels = desktop.screenshot();
        return read_text(left, top, length, [&](int x, int y) {
            return is_colour(pixels[y * screen_width + x], colour);
        });
    }

    // Conditions to wait for.

    [[nodiscard]] auto scroller_says(const std::string& words) const {
        // The words are captured by value, because the parameter is often a temporary that is gone
        // when the condition is polled. The fixture is captured by pointer and must outlive the
        // condition. Forty characters span the full 320 pixels.
        return [=, this] { return text_at(0, 220, 40, 254).find(words) != std::string::npos; };
    }

    [[nodiscard]] auto status_says(const std::string& words) const {
        return [=, this] { return text_at(32, 20, 31, 0).find(words) != std::string::npos; };
    }

    [[nodiscard]] auto background_is(int colour) const {
        return [=, this] { return is_colour(desktop.screenshot()[0], colour); };
    }

    // Things that a player does.

    void start_game() {
        // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop as well.
        ASSERT_TRUE(eventually(scroller_says(". . .")));
        ASSERT_TRUE(desktop.hold("F1", status_says("Score 00000")));
    }

    // The score has to stay at 30 after the key is released, since a later test step expects
    // exactly that as the best.
    void eat_up_the_first_path() { ASSERT_TRUE(desktop.hold("q", status_says("Score 00030"))); }

    void end_game() {
        // The second wait makes sure that the title is back, so that the next key is meant for it
        // and not for the game that is ending.
        ASSERT_TRUE(desktop.hold("Escape", status_says("Passes 0")));
        ASSERT_TRUE(eventually(scroller_says(". . .")));
    }

    void expect_quit(Process& game) {
        // The condition itself waits for the process, so the key stays down until the game is gone
        // or the deadline has passed.
        EXPECT_TRUE(desktop.hold("Escape", [&] { return game.exit_status() == 0; }));
        EXPECT_EQ(game.output(), "");
        EXPECT_THAT(game.errors(), testing::Not(HasSubstr("Glimbo")));
    }

    // A copy of the game that a test may spoil. Returns the program's path.
    [[nodiscard]] fs::path copy_game(const fs::path& name) const {
        const fs::path directory = desktop.home() / name;
        fs::create_directories(directory);
        for (const char* file : {"greedyglimbo", "gg.dat", "patches.dat"}) {
            fs::copy(fs::path(BUILD_DIR) / file, directory);
        }
        return directory / "greedyglimbo";
    }

    void expect_failure(const Command& command, int status, const std::string& words) {
        const auto game = desktop.start(command);
        EXPECT_EQ(game->exit_status(), status) << words;
        const std::string errors = game->errors();  // the sound system may have had its say first
        // Without "Greedy" in the errors, find() gives a huge position; the limit turns that into
        // an empty text, which fails the checks below instead of throwing.
        const std::string ours = errors.substr(std::min(errors.find("Greedy"), errors.size()));
        EXPECT_THAT(ours, HasSubstr(words));
        // The message must be a single line, line break included.
        EXPECT_EQ(std::count(ours.begin(), ours.end(), '\n'), 1) << ours;
    }
};

TEST_F(Programs, PlayTwoGamesWithMusic) {
    desktop.record_sound();
    const auto game = desktop.start({{summer_program}});
    ASSERT_TRUE(eventually(scroller_says("Welcome"))) << game->errors();
    EXPECT_GT(desktop.bass_level(), audible) << "no title tune";

    ASSERT_NO_FATAL_FAILURE(start_game());
    // Asked once, without waiting, because the status line seen just before shows that the park is
    // already drawn.
    EXPECT_TRUE(background_is(summer_background)());
    EXPECT_GT(desktop.bass_level(), audible) << "no play tune";
    ASSERT_NO_FATAL_FAILURE(eat_up_the_first_path());
    EXPECT_TRUE(desktop.hold("F4", background_is(winter_background)));
    ASSERT_NO_FATAL_FAILURE(end_game());

    ASSERT_NO_FATAL_FAILURE(start_game());
    // The first game was broken off with Escape at 30 points, and still counts for the best.
    EXPECT_TRUE(eventually(status_says("Best 00030")));
    ASSERT_NO_FATAL_FAILURE(end_game());
    expect_quit(*game);
}

TEST_F(Programs, TheOtherOneStartsInWinterAndPlaysWithoutASoundDevice) {
    const auto game = desktop.start({{winter_program}});
    ASSERT_NO_FATAL_FAILURE(start_game()) << game->errors();
    EXPECT_TRUE(background_is(winter_background)());
    ASSERT_NO_FATAL_FAILURE(eat_up_the_first_path());
    ASSERT_NO_FATAL_FAILURE(end_game());
    expect_quit(*game);
}

// Most Wayland compositors give no keys to an unmanaged window, such as the library's full screen.
TEST_F(Programs, OpenAWindowUnderWaylandUnlessThePlayerChoseTheFullScreen) {
    // An empty variable counts as no Wayland, and a driver chosen in the settings wins in both
    // directions. Programs get only the environment listed for them, so the tester's own session
    // can't sway a case.
    const struct {
        std::string variable;
        std::string setting;
        bool full_screen;
    } cases[] = {
        {"WAYLAND_DISPLAY=wayland-0", "", false},
        {"WAYLAND_DISPLAY=wayland-0", "gfx_card = XWFS", true},
        {"WAYLAND_DISPLAY=", "", true},
        {"XDG_SESSION_TYPE=x11", "", true},
        {"XDG_SESSION_TYPE=x11", "gfx_card = XWIN", false},
    };
    const fs::path program = copy_game("copy");
    for (const auto& [variable, setting, full_screen] : cases) {
        SCOPED_TRACE(testing::Message() << variable << ' ' << setting);
        // Opening the file empties it, so no setting carries over from the case before.
        std::ofstream(program.parent_path() / "allegro.cfg") << "[graphics]\n" << setting << '\n';
        const auto game = desktop.start({{program}, {variable}});
        ASSERT_TRUE(eventually(scroller_says(". . ."))) << game->errors();
        EXPECT_EQ(desktop.has_unmanaged_window(), full_screen);
        expect_quit(*game);
    }
}

TEST_F(Programs, RunFromACopyInADeepDirectory) {
    // Each part has 212 characters, within the usual limit of 255 for one name, but three of them
    // make a path of more than 636, with blanks in it.
    const std::string name = "a long name " + std::string(200, 'x');
    const auto game = desktop.start({{copy_game(fs::path(name) / name / name)}});
    ASSERT_TRUE(eventually(scroller_says(". . ."))) << game->errors();
    expect_quit(*game);
}

TEST_F(Programs, LookForTheDataFileWhereArgumentZeroSays) {
    const std::string home = fs::canonical(desktop.home());
    // The blank before the path matters: without it, a path that merely ends in "/gg.dat" would
    // match too.
    expect_failure({{summer_program}, {}, "/greedyglimbo"}, 4, " /gg.dat");
    // Without a directory in argument 0, or with one that doesn't exist, the file is expected in
    // the working directory, which start() makes the home directory.
    expect_failure({{summer_program}, {}, "greedyglimbo"}, 4, home + "/gg.dat");
    expect_failure({{summer_program}, {}, "nowhere/greedyglimbo"}, 4, home + "/gg.dat");
}

TEST_F(Programs, SayWhatFailedAndExitWithItsCode) {
    const fs::path program = copy_game("copy");
    const fs::path directory = fs::canonical(program.parent_path());
    const auto preloading = [&](const std::string& call) {
        // A copy, since the loader splits a path at its blanks, and the build's may have some.
        const fs::path library = desktop.home() / call;
        fs::copy(BUILD_DIR "/tests/libfailing_" + call + ".so", library);
        return Command{{program}, {"LD_PRELOAD=" + library.string()}};
    };

    // The empty setting hides the desktop's own display, so the library finds none to start on.
    expect_failure({{program}, {"DISPLAY="}}, 1, "library");
    expect_failure(preloading("install_keyboard"), 3, "keyboard");
    expect_failure(preloading("install_int"), 6, "timer");

    std::ofstream(directory / "allegro.cfg") << "[graphics]\ngfx_card = DGA2\n";
    expect_failure({{program}}, 2, "screen");
    // This replaces the screen setting, so the start gets past the screen. Naming a driver makes a
    // missing sound device an error, whereas without a choice the game plays on in silence.
    std::ofstream(directory / "allegro.cfg") << "[sound]\ndigi_card = ALSA\n";
    expect_failure({{program}}, 5, "sound");

    // Comes last because it spoils the copy. The sound setting is still in place, so code 4 also
    // shows that the data file is read before the sound is set up.
    fs::resize_file(directory / "gg.dat", fs::file_size(directory / "gg.dat") / 2);
    expect_failure({{program}}, 4, directory / "gg.dat");
}

}  // namespace
