#pragma once

#include "engine/core/Component.h"

#include <vector>

class BaseMover;

namespace Queue {
class BaseQueue;
}

namespace Tessary::Toilet {

class Toilet;

// A block's toilets and their line: waiters are served first in, first out, and a toilet that frees
// up or gets paper takes the head of the line at once.
class ToiletRoom : public engine::Component {
  public:
    const std::vector<Toilet*>& Toilets() const { return _toilets; }
    Queue::BaseQueue* WaitingLine() const { return _queue; }

    void Awake() override;
    // A worker joins the line; adding one already in it keeps its place.
    void AddWaiter(BaseMover& mover);

    template <class B> static void Describe(B& t) {
        t.Field("_toilets", &ToiletRoom::_toilets).Field("_queue", &ToiletRoom::_queue);
    }

  private:
    void OnToiletExited(Toilet& toilet, BaseMover& mover);
    void OnToiletActivated(Toilet& toilet);
    void Offer(Toilet* toilet);

    std::vector<Toilet*> _toilets;
    Queue::BaseQueue* _queue = nullptr;
};

} // namespace Tessary::Toilet
