#pragma once

#include "engine/core/Engine.h"

#include <filesystem>
#include <memory>

struct GameOptions {
    std::filesystem::path assetFolder;
    std::filesystem::path dataFolder;
    std::uint32_t seed = 1;
    // A level (build index) for the boot scene to open instead of the stored one; 0 for none.
    int level = 0;
    // Testers may open the cheat panel (F1).
    bool cheats = false;
};

// An engine set up for this game: its build list and every game component type registered. The
// boot scene is not loaded yet.
std::unique_ptr<engine::Engine> CreateGameEngine(const GameOptions& options);
