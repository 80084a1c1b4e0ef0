/*
 * Drives an on/off switch whose knob position, bar colour and stored preference follow one state.
 * Construct has to run first: it checks the fields, remembers the knob's place and shows the
 * stored state. After that Toggle animates to the opposite state and ValueTurn sets one at once,
 * both saving it through Store.
 */
#include "game/foundation/Settings/SettingSegment.h"

#include "engine/core/Engine.h"
#include "engine/tween/TransformTweens.h"

#include <stdexcept>

namespace UI::Settings {

void SettingSegment::Construct() {
    RequireFields();
    // Taken before ValueTurn can move the knob: the place set in the scene is the "on" position,
    // and reading it later could pick up the "off" one.
    _origin = _originToggle->LocalPosition();
    _counter = GetEngine().Prefs().GetInt(_settingName, 1);
    // Any stored number other than 1 counts as off and is rewritten as 0. This also raises
    // ToggledEvent, so listeners already attached receive the starting state.
    ValueTurn(_counter == 1);
}

void SettingSegment::RequireFields() const {
    auto fail = [this](const char* field) {
        throw std::runtime_error("SettingSegment on '" + GetGameObject().Name() + "': field " + field +
                                 " is empty");
    };
    if (!_originToggle) {
        fail("_originToggle");
    }
    if (!_finishToggle) {
        fail("_finishToggle");
    }
    if (!_progressbarImage) {
        fail("_progressbarImage");
    }
    if (_settingName.empty()) {
        fail("_settingName");
    }
}

void SettingSegment::Toggle() {
    // Turn updates _counter through Store before the event goes out, so a listener that calls IsOn
    // sees the new state.
    Turn(_counter != 1);
    ToggledEvent.Raise(_counter == 1);
}

// The state is kept here too, so that a toggle after a set from outside flips what is shown.
void SettingSegment::ValueTurn(bool state) {
    _originToggle->SetLocalPosition(KnobPosition(state));
    _progressbarImage->SetColor(state ? _turnOnColor : _turnOffColor);
    Store(state);
    ToggledEvent.Raise(state);
}

// Raises no event itself; Toggle does that after calling it. The preference is stored at once,
// without waiting for the animation.
void SettingSegment::Turn(bool state) {
    engine::DOLocalMove(*_originToggle, KnobPosition(state), _turnDuration);
    _progressbarImage->DOColor(state ? _turnOnColor : _turnOffColor, _turnDuration);
    Store(state);
}

// Both ends are independent of where the knob is now, so a toggle in mid-animation still aims at
// the right end.
engine::Vector3 SettingSegment::KnobPosition(bool state) const {
    return state ? _origin : _finishToggle->LocalPosition();
}

void SettingSegment::Store(bool state) {
    _counter = state ? 1 : 0;
    GetEngine().Prefs().SetInt(_settingName, _counter);
}

} // namespace UI::Settings
