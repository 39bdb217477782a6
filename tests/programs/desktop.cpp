/*
 * Runs programs as child processes on a virtual X display, and lets a test press keys, take
 * pictures and measure sound. A Desktop first starts the X server, learns the display's number
 * from its output and passes that number to later programs in their environment. Each program, the
 * helper tools included, is a Process with its own numbered log files in the private home
 * directory. Results are read back from those files, and waiting is done by polling with
 * eventually().
 */
#include "desktop.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <span>
#include <sstream>
#include <thread>

#include "state.h"

using namespace std::chrono_literals;

namespace {

std::string contents_of(const std::string& path) {
    std::ostringstream text;
    // A file that is missing or still empty gives an empty string, so a log can be polled before
    // anything is written to it.
    text << std::ifstream(path).rdbuf();
    return text.str();
}

// The pointers lead into `words`, which must outlive them and stay unchanged. The null at the end
// is how the exec call finds the end of the list.
std::vector<char*> as_c_strings(Words& words) {
    std::vector<char*> strings;
    for (std::string& word : words) {
        strings.push_back(word.data());
    }
    strings.push_back(nullptr);
    return strings;
}

void redirect(int descriptor, const std::string& path) {
    // Only the descriptor that open() returns is closed by the exec; the copy made by dup2()
    // doesn't inherit that flag and stays open for the new program.
    dup2(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600), descriptor);
}

auto connect_to(const std::string& name) {
    Display* display = XOpenDisplay(name.c_str());
    if (!display) {
        throw std::runtime_error("the display is gone");
    }
    return std::unique_ptr<Display, decltype(&XCloseDisplay)>(display, XCloseDisplay);
}

}  // namespace

bool eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!condition()) {
        // The deadline is looked at only after the condition has failed, so a slow condition that
        // turns true late still counts.
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(15ms);
    }
    return true;
}

// The log's path is a member declared before the process number, so it is set before the fork and
// both processes have it. The parent returns with the child's number; the child goes on below and
// never returns to the caller.
Process::Process(Command command, std::filesystem::path log) : log_(std::move(log)), pid_(fork()) {
    if (pid_ < 0) {
        throw std::runtime_error("cannot start " + command.words[0]);
    }
    if (pid_ > 0) {
        return;
    }
    // The destructor doesn't run when the test crashes, so the kernel is asked to end the child
    // when its parent dies. The setting survives the exec.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    redirect(STDIN_FILENO, "/dev/null");
    redirect(STDOUT_FILENO, log_.string() + ".out");
    redirect(STDERR_FILENO, log_.string() + ".err");
    // Kept before argument 0 is replaced, because the file to run and the name it is told may
    // differ.
    const std::string program = command.words[0];
    if (!command.called.empty()) {
        command.words[0] = command.called;
    }
    if (chdir(log_.parent_path().c_str()) == 0) {
        // The environment given here replaces the inherited one entirely. The call returns only on
        // failure, and then, as after a failed chdir(), the error goes to the log.
        execvpe(program.c_str(), as_c_strings(command.words).data(),
                as_c_strings(command.environment).data());
    }
    std::perror(program.c_str());
    // Leaves at once, so that the child doesn't run the test program's exit handlers or flush its
    // copied buffers.
    _exit(127);
}

Process::~Process() {
    // A process that ignores the polite signal until exit_status() gives up gets the one that
    // can't be ignored. Asking has_ended() first avoids signalling a number that has been released
    // and may belong to another process.
    for (const int signal : {SIGTERM, SIGKILL}) {
        if (!has_ended()) {
            kill(pid_, signal);
            exit_status();
        }
    }
}

bool Process::has_ended() {
    int status = 0;
    // A child can be waited for successfully only once, so the result is kept and later calls
    // don't ask again.
    if (!status_ && waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return status_.has_value();
}

int Process::exit_status() {
    eventually([&] { return has_ended(); });
    return status_.value_or(-1);
}

std::string Process::output() const {
    return contents_of(log_.string() + ".out");
}

std::string Process::errors() const {
    return contents_of(log_.string() + ".err");
}

Desktop::Desktop() {
    std::ofstream(home() / "alsa.conf") << "# no devices\n";
    // The server picks a free display and writes its number to its standard output; a line break
    // shows that the number is complete, so "7" and a line break become ":7". It is the last
    // member, hence ended before the home directory is removed.
    x_server_ = start({{"Xvfb", "-displayfd", "1", "-screen", "0", "320x240x24", "-noreset"}});
    if (!eventually([&] { return x_server_->output().ends_with('\n'); })) {
        throw std::runtime_error("no display: " + x_server_->errors());
    }
    display_ = ':' + std::to_string(std::stoi(x_server_->output()));
}

void Desktop::record_sound() {
    std::ofstream(home() / "alsa.conf")
        << "pcm.default { type file; slave.pcm { type null }; format raw; file " << recording_
        << " }\n";
}

std::unique_ptr<Process> Desktop::start(Command command) {
    const std::string here = home();
    const char* path = std::getenv("PATH");
    // Put after the command's own settings, since the C library's look-up takes the first match: a
    // command with "DISPLAY=" hides the real display.
    command.environment.insert(command.environment.end(),
                               {"PATH=" + std::string(path ? path : ""), "HOME=" + here,
                                "DISPLAY=" + display_, "ALSA_CONFIG_PATH=" + here + "/alsa.conf"});
    return std::make_unique<Process>(std::move(command), home() / std::to_string(++started_));
}

bool Desktop::hold(const std::string& key_name, const std::function<bool()>& until) {
    const auto xdotool = [&](const char* action) {
        return start({{"xdotool", action, key_name}})->exit_status() == 0;
    };
    const bool happened = xdotool("keydown") && eventually(until);
    // The release comes first in the expression, so the key goes up even when the condition never
    // held.
    return xdotool("keyup") && happened;
}

std::vector<unsigned long> Desktop::screenshot() const {
    const auto display = connect_to(display_);
    // Connects afresh for each picture, and copies the root window, which shows whatever windows
    // lie on it.
    XImage* image = XGetImage(display.get(), DefaultRootWindow(display.get()), 0, 0, screen_width,
                              screen_height, AllPlanes, ZPixmap);
    std::vector<unsigned long> pixels;
    for (int y = 0; y < screen_height; ++y) {
        for (int x = 0; x < screen_width; ++x) {
            pixels.push_back(XGetPixel(image, x, y));
        }
    }
    XDestroyImage(image);
    return pixels;
}

bool Desktop::has_unmanaged_window() const {
    const auto display = connect_to(display_);
    Window root = DefaultRootWindow(display.get());
    Window parent = 0;
    Window* windows = nullptr;
    unsigned count = 0;
    XQueryTree(display.get(), root, &root, &parent, &windows, &count);
    bool found = false;
    for (const Window window : std::span(windows, count)) {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display.get(), window, &attributes);
        // Such a window bypasses the window manager by its override-redirect flag. Hidden ones
        // don't count.
        found |= attributes.override_redirect && attributes.map_state == IsViewable;
    }
    XFree(windows);
    return found;
}

// The library mixes unsigned 16-bit stereo. Nothing holds it back here, so the recording's seconds
// pass about twice as fast as the game's.
double Desktop::bass_level() {
    constexpr int rate = 44100;
    constexpr int bytes_per_second = rate * 2 * 2;
    constexpr int dying_away = 2;  // seconds, for whatever was sounding before
    constexpr int listening = 4;
    const auto seconds_recorded = [&] {
        // Whole seconds, rounded down: 1,000,000 bytes at 176,400 a second are 5. Listening then
        // starts at 7 and waits for 11, so the stretch to be measured is complete in the file.
        return std::filesystem::file_size(recording_) / bytes_per_second;
    };
    const auto from = seconds_recorded() + dying_away;
    if (!eventually([&] { return seconds_recorded() >= from + listening; })) {
        throw std::runtime_error("the sound has stalled");
    }

    // Resampling to 400 Hz leaves only what lies below 200 Hz. The report comes on the error
    // output.
    const auto sox = start({{"sox", "-t", "u16", "-c", "2", "-r", std::to_string(rate), recording_,
                             "-n", "trim", std::to_string(from), std::to_string(listening),
                             "channels", "1", "rate", "400", "stat"}});
    if (sox->exit_status() != 0) {
        throw std::runtime_error("cannot measure the sound: " + sox->errors());
    }
    const std::string report = sox->errors();
    // Takes the number after the first colon that follows the first "RMS" in the report.
    return std::stod(report.substr(report.find(':', report.find("RMS")) + 1));
}
