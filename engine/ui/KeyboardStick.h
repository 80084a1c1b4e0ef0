#pragma once

#include "engine/core/Math.h"

namespace engine {

// Direction keys as a stick: each held direction adds its axis, opposite keys cancel, and a
// diagonal is as long as a straight move. Two keys of one direction (an arrow and its letter) both
// have to be let go before the direction is.
class KeyboardStick {
  public:
    enum class Key { Up = 0, Down = 1, Left = 2, Right = 3 };

    void Press(Key key);
    void Release(Key key);
    void ReleaseAll();
    bool AnyHeld() const;
    // Of length 1, or zero when nothing is held or the held keys cancel.
    Vector2 Tilt() const;

  private:
    int _held[4] = {};
};

} // namespace engine
