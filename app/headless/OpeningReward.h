#pragma once

namespace engine {
class Button;
class GameObject;
class Scene;
} // namespace engine
class Level;
namespace Tessary::Grade::UI {
class LevelPanel;
} // namespace Tessary::Grade::UI

// The player bot's answer to the reward windows of a level: while the opening-reward window of a
// newly reached level or the level-up window shows, it presses the window's collect button, as a
// person collecting the reward would.
class OpeningReward {
  public:
    explicit OpeningReward(engine::Scene& scene);

    // True when a button was pressed this frame.
    bool Collect();

  private:
    static bool Press(const engine::GameObject* window, engine::Button* button);

    Level* _level = nullptr;
    Tessary::Grade::UI::LevelPanel* _levelUp = nullptr;
};
