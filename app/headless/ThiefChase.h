#pragma once

namespace engine {
class Component;
class Scene;
} // namespace engine
class Catcher;
class Thief;

// The player bot's answer to a raid: while the player hunts the thief, it walks into the thief to
// catch it, whatever else it was doing.
class ThiefChase {
  public:
    // Finds the level's thief and the player's catcher; a level without them gives no chase.
    explicit ThiefChase(engine::Scene& scene);

    // The thief to walk into now; null when there is no hunt.
    engine::Component* Target() const;
    bool Chases(const engine::Component* place) const;

  private:
    Thief* _thief = nullptr;
    Catcher* _catcher = nullptr;
};
