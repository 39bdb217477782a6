// A new, empty directory that is removed again with all that it holds.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

struct ScratchDirectory {
    std::filesystem::path path;

    ScratchDirectory() {
        std::string name = std::filesystem::temp_directory_path() / "glimbo-XXXXXX";
        if (!mkdtemp(name.data())) {
            throw std::runtime_error("cannot make " + name);
        }
        path = name;
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};
