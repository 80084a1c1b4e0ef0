#pragma once

#include "game/GameEngine.h"

#include <ostream>
#include <string>

struct HeadlessOptions {
    GameOptions game;
    float seconds = 0;
    float frameTime = 1.0f / 60.0f;
    // A scene file (relative to the assets) to run instead of the boot scene; its player walks a
    // fixed joystick pattern and the report says where it ended.
    std::string scene;
    // The player bot plays the level it starts in for the whole run.
    bool staysInLevel = false;
};

// Boots the game without a window and runs it for the given game time as fast as it can, then
// prints a short report.
int RunHeadless(const HeadlessOptions& options, std::ostream& report);
