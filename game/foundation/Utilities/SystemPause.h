#pragma once

namespace engine {
class Engine;
}

// The game-wide pause: a time scale of 0 halts timers, routines and tweens of game time.
class SystemPause {
  public:
    static bool IsPaused() { return s_isPaused; }
    static void Pause(engine::Engine& engine);
    static void Restart(engine::Engine& engine);

  private:
    static inline bool s_isPaused = false;
};
