#pragma once

#include <string>

namespace engine {
class Engine;
}

// "analytics: level_start 1, stage_start 2", the events reported this run by name, or
// "analytics: none".
std::string AnalyticsLine(const engine::Engine& engine);
