#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// The player's catch trigger, switched on while the player hunts the thief: touching the thief
// catches it.
class Catcher final : public engine::Component {
  public:
    // The thief was caught.
    engine::Event<> CatchedEvent;

    void OnTriggerEnter(engine::Collider& other) override;

    template <class B> static void Describe(B&) {}
};
