#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

#include <string>

namespace UI::Settings {

// An on/off switch of the options window, remembered in the stored preference `_settingName`
// (1 on, 0 off; on when nothing is stored yet). Its button calls Toggle.
class SettingSegment : public engine::Component {
  public:
    // The new state after a change.
    engine::Event<bool> ToggledEvent;

    bool IsOn() const { return _counter == 1; }

    void Construct();
    void Toggle();
    // Sets the state at once, and with an animation of `_turnDuration`.
    void ValueTurn(bool state);
    void Turn(bool state);

    static void Describe(engine::TypeBuilder<SettingSegment>& t) {
        t.Field("_originToggle", &SettingSegment::_originToggle)
            .Field("_finishToggle", &SettingSegment::_finishToggle)
            .Field("_progressbarImage", &SettingSegment::_progressbarImage)
            .Field("_turnOnColor", &SettingSegment::_turnOnColor)
            .Field("_turnOffColor", &SettingSegment::_turnOffColor)
            .Field("_turnDuration", &SettingSegment::_turnDuration)
            .Field("_settingName", &SettingSegment::_settingName)
            .Inject(&SettingSegment::Construct)
            .Method("Toggle", &SettingSegment::Toggle);
    }

  private:
    void RequireFields() const;
    engine::Vector3 KnobPosition(bool state) const;
    void Store(bool state);

    engine::Transform* _originToggle = nullptr;
    engine::Transform* _finishToggle = nullptr;
    engine::Image* _progressbarImage = nullptr;
    engine::Color _turnOnColor;
    engine::Color _turnOffColor;
    float _turnDuration = 0;
    std::string _settingName;
    engine::Vector3 _origin;
    int _counter = 1;
};

} // namespace UI::Settings
