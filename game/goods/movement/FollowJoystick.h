#pragma once

#include "game/goods/movement/BaseJoystick.h"

// A joystick whose anchor is where the touch began and which follows the finger once it is
// farther than `_followDistance` from it.
class FollowJoystick : public BaseJoystick {
  public:
    template <class B> static void Describe(B& t) {
        t.Field("_followDistance", &FollowJoystick::_followDistance)
            .Field("_deadZone", &FollowJoystick::_deadZone);
    }

  protected:
    engine::Routine HandleInput() override;

  private:
    void Follow(engine::Vector2& anchor);

    float _followDistance = 100.0f;
    float _deadZone = 10.0f;
};
