#pragma once

#include "engine/core/Engine.h"

#include <filesystem>
#include <memory>

struct GameOptions {
    std::filesystem::path assetFolder;
    std::filesystem::path dataFolder;
    std::uint32_t seed = 1;
};

// An engine set up for this game: its build list and every game component type registered. The
// boot scene is not loaded yet.
std::unique_ptr<engine::Engine> CreateGameEngine(const GameOptions& options);
