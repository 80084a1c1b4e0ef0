#pragma once

#include <string>

namespace engine {
class Scene;
}

// Every storage of the scene with what it holds, one a line in scene order: "Wheat Loader: 12/12".
// The lists a shelf keeps of who stands at it hold no goods and are left out. Both players end
// their reports with them.
std::string StorageLines(const engine::Scene* scene);

// "places bought: 2 of 3", when the scene has buy places; nothing otherwise.
std::string PlaceLines(const engine::Scene* scene);
