#pragma once

#include <string>

namespace engine {
class Scene;
}

// "experience: 6 (level 2)" when the scene keeps experience points, then one line per level of the
// level list, "level 1: 57% completed" (locked levels say so), when the scene has one; nothing
// otherwise.
std::string LevelLines(const engine::Scene* scene);
