#pragma once

#include "engine/core/Event.h"

#include <utility>

namespace engine {

// A value whose observers hear of every change (and only of changes).
template <class T> class ReactiveProperty {
  public:
    explicit ReactiveProperty(T value = T{}) : _value(std::move(value)) {}

    const T& Value() const { return _value; }
    void SetValue(T value) {
        if (value == _value) {
            return;
        }
        _value = std::move(value);
        ChangedEvent.Raise(_value);
    }

    Event<const T&> ChangedEvent;

  private:
    T _value;
};

} // namespace engine
