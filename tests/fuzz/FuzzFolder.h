#pragma once

#include <filesystem>
#include <string>
#include <unistd.h>

// A folder of this fuzzing process's own, made on first use, for the files its inputs become.
inline const std::filesystem::path& FuzzFolder(const std::string& name) {
    static const std::filesystem::path FOLDER = [&] {
        auto folder =
            std::filesystem::temp_directory_path() / ("tycoon-fuzz-" + name + "-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        return folder;
    }();
    return FOLDER;
}
