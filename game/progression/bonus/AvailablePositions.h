#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/goods/movement/Player.h"

#include <vector>

// The spawn points of a floor bonus. A point given out is taken off the list until it is added back
// at the end, so the points rotate.
class AvailablePositions : public engine::Component {
  public:
    const std::vector<engine::Transform*>& Positions() const { return _positions; }

    // The next point, taken off the list; null when there is none left.
    virtual engine::Transform* GetPosition();
    virtual void AddPosition(engine::Transform* position) { _positions.push_back(position); }

    template <class B> static void Describe(B& t) { t.Field("_positions", &AvailablePositions::_positions); }

  protected:
    engine::Transform* Take(std::size_t index);

    std::vector<engine::Transform*> _positions;
};

class RandomAvailablePositions : public AvailablePositions {
  public:
    engine::Transform* GetPosition() override;

    static void Describe(engine::TypeBuilder<RandomAvailablePositions>& t) { t.Base<AvailablePositions>(); }
};

// Starts from the first point; a later point active in the scene and strictly nearer the player
// wins.
class ClosestAvailablePositions : public AvailablePositions {
  public:
    void Constructor(Player& player) { _player = &player; }
    engine::Transform* GetPosition() override;

    static void Describe(engine::TypeBuilder<ClosestAvailablePositions>& t) {
        t.Base<AvailablePositions>();
        t.Inject(&ClosestAvailablePositions::Constructor);
    }

  private:
    Player* _player = nullptr;
};
