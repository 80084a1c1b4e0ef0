#pragma once

#include <filesystem>

// The user's data folder for saves and preferences: $XDG_DATA_HOME/tycoon, else
// ~/.local/share/tycoon.
std::filesystem::path DefaultDataFolder();
