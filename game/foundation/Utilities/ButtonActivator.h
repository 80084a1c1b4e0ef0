#pragma once

#include "engine/ui/Button.h"
#include "game/foundation/Utilities/BaseActivator.h"

namespace Activator {

// Raises its event on each click of its button.
class ButtonActivator : public BaseActivator {
  public:
    void Awake() override;
    void OnDestroy() override;

    template <class B> static void Describe(B& t) { t.Field("_button", &ButtonActivator::_button); }

  private:
    engine::Button* _button = nullptr;
};

} // namespace Activator
