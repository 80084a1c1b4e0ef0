#pragma once

#include "engine/core/Engine.h"

namespace engine {

// The composition root of an engine: once made (`engine.Module<Composition>()`), every scene
// loaded is composed from its contexts and installers before any of its creation steps.
class Composition : public EngineModule {
  public:
    explicit Composition(Engine& engine);
};

} // namespace engine
