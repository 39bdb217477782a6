#include "desktop.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "state.h"

using namespace std::chrono_literals;

namespace {

constexpr std::size_t recording_rate = 800;

std::string contents_of(const std::string& path) {
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

std::vector<char*> as_c_strings(Words& words) {
    std::vector<char*> strings;
    for (std::string& word : words) {
        strings.push_back(word.data());
    }
    strings.push_back(nullptr);
    return strings;
}

void redirect(int descriptor, const std::string& path) {
    dup2(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600), descriptor);
}

}  // namespace

bool eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(15ms);
    }
    return true;
}

Process::Process(Command command, std::filesystem::path log) : log_(std::move(log)), pid_(fork()) {
    if (pid_ < 0) {
        throw std::runtime_error("cannot start " + command.words[0]);
    }
    if (pid_ > 0) {
        return;
    }
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    redirect(STDIN_FILENO, "/dev/null");
    redirect(STDOUT_FILENO, log_.string() + ".out");
    redirect(STDERR_FILENO, log_.string() + ".err");
    const std::string program = command.words[0];
    if (!command.called.empty()) {
        command.words[0] = command.called;
    }
    if (chdir(log_.parent_path().c_str()) == 0) {
        execvpe(program.c_str(), as_c_strings(command.words).data(),
                as_c_strings(command.environment).data());
    }
    std::perror(program.c_str());
    _exit(127);
}

Process::~Process() {
    for (const int signal : {SIGTERM, SIGKILL}) {
        if (!has_ended()) {
            kill(pid_, signal);
            exit_status();
        }
    }
}

bool Process::has_ended() {
    int status = 0;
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
    x_server_ = start({{"Xvfb", "-displayfd", "1", "-screen", "0", "320x240x24", "-noreset"}});
    if (!eventually([&] { return x_server_->output().ends_with('\n'); })) {
        throw std::runtime_error("no display: " + x_server_->errors());
    }
    display_ = ':' + std::to_string(std::stoi(x_server_->output()));
}

void Desktop::start_sound() {
    sound_server_ = start(
        {{"pulseaudio", "-n", "--exit-idle-time=-1", "--disable-shm", "--load=module-null-sink",
          "--load=module-native-protocol-unix socket=" + home().string() + "/sound"}});
    if (!eventually([&] { return start({{"pactl", "info"}})->exit_status() == 0; })) {
        throw std::runtime_error("no sound server: " + sound_server_->errors());
    }
    recorder_ = start({{"parec", "--device=null.monitor", "--format=s16ne", "--channels=1",
                        "--rate=" + std::to_string(recording_rate), "--latency-msec=50"}});
    if (!eventually([&] { return !recorder_->output().empty(); })) {
        throw std::runtime_error("no recording: " + recorder_->errors());
    }
    std::ofstream(home() / "alsa.conf") << "pcm.default { type pulse }\n";
}

std::unique_ptr<Process> Desktop::start(Command command) {
    const std::string here = home();
    const char* path = std::getenv("PATH");
    command.environment.insert(
        command.environment.end(),
        {"PATH=" + std::string(path ? path : ""), "HOME=" + here, "XDG_RUNTIME_DIR=" + here,
         "DISPLAY=" + display_, "ALSA_CONFIG_PATH=" + here + "/alsa.conf",
         "PULSE_SERVER=unix:" + here + "/sound", "DBUS_SESSION_BUS_ADDRESS=disabled:"});
    return std::make_unique<Process>(std::move(command), home() / std::to_string(++started_));
}

bool Desktop::hold(const std::string& key_name, const std::function<bool()>& until) {
    const auto xdotool = [&](const char* action) {
        return start({{"xdotool", action, key_name}})->exit_status() == 0;
    };
    const bool happened = xdotool("keydown") && eventually(until);
    return xdotool("keyup") && happened;
}

std::vector<unsigned long> Desktop::screenshot() const {
    Display* display = XOpenDisplay(display_.c_str());
    if (!display) {
        throw std::runtime_error("the display is gone: " + x_server_->errors());
    }
    XImage* image = XGetImage(display, DefaultRootWindow(display), 0, 0, screen_width,
                              screen_height, AllPlanes, ZPixmap);
    std::vector<unsigned long> pixels;
    for (int y = 0; y < screen_height; ++y) {
        for (int x = 0; x < screen_width; ++x) {
            pixels.push_back(XGetPixel(image, x, y));
        }
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    return pixels;
}

bool Desktop::hears_music() const {
    constexpr int audible = 500;  // of 32767
    // A second on, whatever was still sounding or on its way to the recorder is past.
    std::size_t next = recorder_->output().size() / sizeof(std::int16_t) + recording_rate;
    return eventually([&] {
        const std::string recording = recorder_->output();
        for (; next < recording.size() / sizeof(std::int16_t); ++next) {
            std::int16_t sample = 0;
            std::memcpy(&sample, &recording[next * sizeof sample], sizeof sample);
            if (sample > audible) {
                return true;
            }
        }
        return false;
    });
}
