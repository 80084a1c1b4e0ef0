#pragma once

namespace engine {
class Scene;
} // namespace engine
class Level;

// The player bot's answer to the opening-reward window of a newly reached level: while the window
// shows, it presses the window's button, as a person collecting the reward would.
class OpeningReward {
  public:
    explicit OpeningReward(engine::Scene& scene);

    // True when the button was pressed this frame.
    bool Collect();

  private:
    Level* _level = nullptr;
};
