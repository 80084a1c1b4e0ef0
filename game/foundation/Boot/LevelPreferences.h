#pragma once

#include <string>

// Stored preferences of starting and switching levels, shared by the boot scene, the exit zones,
// the player and the level list.
namespace LevelPreferences {

inline constexpr const char* IS_TRANSITION = "IsTransition";
inline constexpr const char* PLAYER_LEVEL = "PlayerLevel";
inline constexpr const char* LEVEL_TRANSITION = "LevelTransition";

// 1 once the player took the exit into the level with this build index.
inline std::string TransitionLevel(int buildIndex) {
    return "TransitionLevel" + std::to_string(buildIndex);
}

} // namespace LevelPreferences
