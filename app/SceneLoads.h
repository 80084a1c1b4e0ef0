#pragma once

#include <cstdint>
#include <memory>

namespace engine {
class Engine;
}

// Tells a front end that the engine has built a new scene since it last asked. Comparing scene
// addresses cannot: the new scene is often built where the one it replaced was.
class SceneLoads {
  public:
    explicit SceneLoads(engine::Engine& engine);

    // True at the first call, then once after each build.
    bool Changed();

  private:
    // Shared with the engine's hook, which outlives this object and then counts for nobody.
    std::shared_ptr<std::uint64_t> _count = std::make_shared<std::uint64_t>(0);
    std::uint64_t _seen = UINT64_MAX;
};
