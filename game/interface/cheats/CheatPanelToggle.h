#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

// Present in runs that let testers open the cheat panel.
struct CheatsAllowed : engine::EngineModule {
    explicit CheatsAllowed(engine::Engine&) {}
};

// Opens and closes the cheat panel with F1 in runs that allow cheats; in any other run the panel
// stays hidden.
class CheatPanelToggle : public engine::Component {
  public:
    void Awake() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<CheatPanelToggle>& t) {
        t.Field("_panel", &CheatPanelToggle::_panel);
    }

  private:
    engine::GameObject* _panel = nullptr;
};
