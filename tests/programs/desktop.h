// A private desktop to play the real programs on: its own display, home directory and, if asked
// for, sound server. Nothing of the user's environment reaches it but PATH.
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

    // Until this is called, programs find no sound device.
    void start_sound();

    std::unique_ptr<Process> start(Command command);

    // Holds the key down until the condition holds; false if it never does.
    bool hold(const std::string& key_name, const std::function<bool()>& until);

    // 320 x 240 pixels as 0xRRGGBB, row after row.
    [[nodiscard]] std::vector<unsigned long> screenshot() const;

    // Whether music is heard from now on. Only the bass is recorded, so the bell doesn't count.
    [[nodiscard]] bool hears_music() const;

    [[nodiscard]] const std::filesystem::path& home() const { return home_.path; }

   private:
    ScratchDirectory home_;
    std::string display_;
    int started_ = 0;
    std::unique_ptr<Process> x_server_;
    std::unique_ptr<Process> sound_server_;
    std::unique_ptr<Process> recorder_;
};
