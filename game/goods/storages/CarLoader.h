#pragma once

#include "game/goods/storages/ResourceLoader.h"

#include <string>

// The delivery car's cargo space at its bay. The bay hands it each delivered good, of whatever kind,
// and it is emptied when the car leaves. It has no trigger and runs no loop of its own: a loop that
// takes any good from every listed carrier would pull goods out of the player's hands wherever the
// player is, uncounted by the order. It still registers like any input; its good is none, so the
// staff and the bot, who look inputs up by their good, never pick it.
class CarLoader final : public ResourceLoader {
  public:
    void OnTriggerEnter(engine::Collider&) override {}
    void OnTriggerExit(engine::Collider&) override {}
    void StartPut() override {}
    bool CheckingAvailability() override { return false; }
    void OnSuccess() override {}
    void SetCounterText(const std::string&) override {}
    // Takes a delivered good onto its stacks; one finding no room goes back to its pool, so no good
    // is left lying outside every pile.
    void Receive(BaseCarriedObject& item);
    // Every cargo object back to its pool.
    void Clean() { Clear(); }

    template <class B> static void Describe(B& t) { t.template Base<ResourceLoader>(); }
};
