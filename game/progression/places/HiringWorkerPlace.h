#pragma once

#include "game/progression/places/BaseBuyPlace.h"
#include "game/progression/places/BlockablePlace.h"

// A buy place that hires a worker: bought, it raises `CompleteHiringEvent`, and its upgrader brings
// the assistant. It may start blocked until the scene unlocks it.
class HiringWorkerPlace : public BlockablePlace<BaseBuyPlace> {
  public:
    void SetCost(const BigIdleInt& value) override;
    void Awake() override;
    void Buy() override;
    void OnTriggerExit(engine::Collider& other) override;

    template <class B> static void Describe(B& t) {
        t.template Base<BlockablePlace<BaseBuyPlace>>();
        t.Method("Unlock", &HiringWorkerPlace::Unlock);
    }

  private:
    bool _invoked = false;
};
