#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"

#include <memory>

namespace engine {

// A tween of a value of an object through the object's own getter and setter, for the components
// that offer tweens of their values (fill amounts, colours, field of view, volume). The object is
// the target.
template <class Object, class Value> class PropertyTween final : public Tween {
  public:
    using Getter = Value (Object::*)() const;
    using Setter = void (Object::*)(Value);

    PropertyTween(Object& object, Getter getter, Setter setter, Value endValue, float duration,
                  GameObject& owner)
        : Tween(&object, owner, duration), _object(object), _getter(getter), _setter(setter), _end(endValue) {
    }

  protected:
    void Begin() override { _start = (_object.*_getter)(); }
    void Apply(float t) override { (_object.*_setter)(TweenLerp(_start, _end, t)); }

  private:
    Object& _object;
    Getter _getter;
    Setter _setter;
    Value _start{};
    Value _end;
};

// Starts a tween of a component's value, tied to the component's object.
template <class C, class Value>
Tween& TweenProperty(C& component, Value (C::*getter)() const, void (C::*setter)(Value), Value endValue,
                     float duration) {
    return component.GetEngine().Tweens().Add(std::make_unique<PropertyTween<C, Value>>(
        component, getter, setter, endValue, duration, component.GetGameObject()));
}

} // namespace engine
