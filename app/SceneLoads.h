#pragma once

#include <cstdint>

namespace engine {
class SceneManager;
}

// Tells a front end that the engine has built a new scene since it last asked.
class SceneLoads {
  public:
    explicit SceneLoads(const engine::SceneManager& scenes) : _scenes(scenes) {}

    // True at the first call, then once after each build.
    bool Changed();

  private:
    const engine::SceneManager& _scenes;
    std::uint64_t _seen = UINT64_MAX;
};
