/*
 * Changes the choice behind one range check, refreshing the caption before any listener hears of
 * it.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace engine {

bool Dropdown::IsOpen() const {
    return _list && _list->ActiveSelf();
}

void Dropdown::SetValue(int value) {
    if (!Holds(value) || value == _value) {
        return;
    }
    SetValueWithoutNotify(value);
    ValueChangedEvent.Raise(value);
}

void Dropdown::SetValueWithoutNotify(int value) {
    if (Holds(value)) {
        _value = value;
        ShowCaption();
    }
}

void Dropdown::Toggle() {
    if (_list) {
        _list->SetActive(!_list->ActiveSelf());
    }
}

void Dropdown::Select(int value) {
    // The list closes before the listeners run, and closes even when the index is out of range or
    // already chosen.
    if (_list) {
        _list->SetActive(false);
    }
    SetValue(value);
}

void Dropdown::ShowCaption() {
    if (_caption && Holds(_value)) {
        _caption->SetText(_options[static_cast<std::size_t>(_value)]);
    }
}

} // namespace engine
