#pragma once

#include "engine/core/Component.h"

#include <vector>

class BaseMover;

namespace Queue {

// A waiting line over fixed places: the first waiting mover stands at the first place.
class BaseQueue : public engine::Component {
  public:
    void Awake() override { _availableMovers.clear(); }

    // Null when nobody waits.
    virtual BaseMover* GetMover();
    // A mover beyond the last place waits at the last place, so it is kept in the line.
    virtual void AddMover(BaseMover& mover);
    virtual void MoveQueue();

    std::size_t Count() const { return _availableMovers.size(); }
    std::size_t PlaceCount() const { return _positions.size(); }

    template <class B> static void Describe(B& t) { t.Field("_positions", &BaseQueue::_positions); }

  private:
    void SendToPlace(BaseMover& mover, std::size_t index);

    std::vector<engine::Transform*> _positions;
    std::vector<BaseMover*> _availableMovers;
};

} // namespace Queue
