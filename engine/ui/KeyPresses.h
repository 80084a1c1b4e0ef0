#pragma once

#include "engine/core/Engine.h"

#include <array>

namespace engine {

// Keys pressed on a keyboard, polled the way a phone game asks "was this key pressed this frame":
// the front end tells each press between frames, and the press is seen for the whole of the next
// frame only. Main thread only.
class KeyPresses : public EngineModule {
  public:
    enum class Key { LeftArrow = 0, RightArrow = 1, F1 = 2 };
    static constexpr int KEYS = 3;

    explicit KeyPresses(Engine& engine) : _engine(engine) {}

    void Press(Key key) { _pressedFor[Index(key)] = _engine.GetTime().FrameCount() + 1; }
    bool WasPressed(Key key) const { return _pressedFor[Index(key)] == _engine.GetTime().FrameCount(); }

  private:
    static int Index(Key key) { return static_cast<int>(key); }

    Engine& _engine;
    std::array<long, KEYS> _pressedFor{-1, -1, -1};
};

} // namespace engine
