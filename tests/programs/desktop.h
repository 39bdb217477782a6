// A private desktop to play the real programs on: its own display, home directory and, if asked
// for, sound device. Nothing of the user's environment reaches it but PATH.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scratch_directory.h"

using Words = std::vector<std::string>;

// Polls until the condition holds; false if it still doesn't after a generous deadline.
bool eventually(const std::function<bool()>& condition);

struct Command {
    Words words;
    Words environment{};   // "NAME=value"; these win over the desktop's own
    std::string called{};  // argument 0, if not the program's path
};

// A child process. It ends with this object, or with the test if that crashes.
class Process {
   public:
    // Runs in the directory of `log`, with its output in `log`.out and `log`.err.
    Process(Command command, std::filesystem::path log);
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    // Waits for the end; -1 for a process that doesn't end, or is killed.
    int exit_status();
    [[nodiscard]] std::string output() const;
    [[nodiscard]] std::string errors() const;

   private:
    bool has_ended();

    std::filesystem::path log_;
    pid_t pid_;
    std::optional<int> status_;
};

class Desktop {
   public:
    Desktop();

    // Gives programs a sound device that writes to a file. Until this is called, they find none.
    void record_sound();

    std::unique_ptr<Process> start(Command command);

    // Holds the key down until the condition holds; false if it never does.
    bool hold(const std::string& key_name, const std::function<bool()>& until);

    // 320 x 240 pixels as 0xRRGGBB, row after row.
    [[nodiscard]] std::vector<unsigned long> screenshot() const;

    // Whether a window is on show that no window manager would be asked about.
    [[nodiscard]] bool has_unmanaged_window() const;

    // Listens for a few seconds. The level is RMS, from 0 to 1, of what lies below 200 Hz: the
    // tunes have a bass there, and the bell, the whistle and the end of a game next to nothing.
    double bass_level();

    [[nodiscard]] const std::filesystem::path& home() const { return home_.path; }

   private:
    ScratchDirectory home_;
    std::filesystem::path recording_ = home_.path / "recording";
    std::string display_;
    int started_ = 0;
    std::unique_ptr<Process> x_server_;
};
