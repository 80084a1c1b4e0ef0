#pragma once

#include "engine/assets/SceneEvent.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"

// Fires the calls its scene binds as soon as its button is pressed, not when the finger is lifted.
// It needs a Button on its own object.
class OnPressButton : public engine::Component {
  public:
    void Awake() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<OnPressButton>& t) { t.Field("_event", &OnPressButton::_event); }

  private:
    void OnPress();

    engine::SceneEvent _event;
};
