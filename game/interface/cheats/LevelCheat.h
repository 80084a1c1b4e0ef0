#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/ui/Dropdown.h"

// Jumps to a level: entry i of the drop-down stands for build index i + 1. The level opens at
// once, not through the boot scene, so the stored level switch is left as it is.
class LevelCheat : public engine::Component {
  public:
    void Awake() override;
    // An entry past the build's levels is logged and opens nothing.
    void ChangeLevel(int level);

    static void Describe(engine::TypeBuilder<LevelCheat>& t) { t.Field("_dropdown", &LevelCheat::_dropdown); }

  private:
    engine::Dropdown* _dropdown = nullptr;
};
