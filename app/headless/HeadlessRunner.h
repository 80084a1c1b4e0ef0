#pragma once

#include "game/GameEngine.h"

#include <ostream>

struct HeadlessOptions {
    GameOptions game;
    float seconds = 0;
    float frameTime = 1.0f / 60.0f;
};

// Boots the game without a window and runs it for the given game time as fast as it can, then
// prints a short report.
int RunHeadless(const HeadlessOptions& options, std::ostream& report);
