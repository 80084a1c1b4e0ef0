#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/media/Animator.h"
#include "engine/routine/Routine.h"
#include "game/foundation/CoroutineWrapper/CoroutineObject.h"
#include "game/foundation/SceneCheck/SceneRules.h"

#include <optional>
#include <vector>

// The options panel and its toggle: opening or closing it tells each of its buttons' animators in
// turn, one `_durationBetwenAnim` of game time apart, so they unfold one after another.
class Options : public engine::Component {
  public:
    static constexpr const char* OPEN_PARAMETER = "open";

    bool IsActive() const { return _isActive; }

    void Awake() override;
    void ToggleMenu();
    // `isActive` is the state before the toggle: true closes the panel, false opens it. A toggle
    // during the sequence restarts it with the new state.
    void Toggle(bool isActive);
    std::optional<FieldFault> Validate() const { return FirstEmpty({{"_panel", _panel}}); }

    static void Describe(engine::TypeBuilder<Options>& t) {
        t.Field("_durationBetwenAnim", &Options::_durationBetwenAnim)
            .Within(0)
            .Field("_panel", &Options::_panel)
            .Field("_buttons", &Options::_buttons)
            .Field("_isActive", &Options::_isActive)
            .Method("ToggleMenu", &Options::ToggleMenu)
            .Method("Toggle", &Options::Toggle);
    }

  private:
    engine::Routine Animate();

    float _durationBetwenAnim = 0;
    engine::GameObject* _panel = nullptr;
    std::vector<engine::Animator*> _buttons;
    bool _isActive = false;
    engine::WaitSeconds _waiter{0};
    CoroutineWrapper::CoroutineObject _animation{this, [this] { return Animate(); }};
};
