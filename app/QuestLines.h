#pragma once

#include <string>

namespace engine {
class Scene;
}

// "quest step: 4 of 7" (the current step of the scene's quest chain; "7 of 7, done" once it is over)
// and "rewards paid: 35" (the money its rewards paid in this run), when the scene has a chain;
// nothing otherwise.
std::string QuestLines(const engine::Scene* scene);
