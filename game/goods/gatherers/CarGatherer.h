#pragma once

#include "game/goods/gatherers/BaseGatherer.h"

class CarLoader;

// A car standing at a storage. A handed object never rides on it and starts nothing: goods reach the
// car's cargo only through its bay's hand-over, which counts them against the order.
class CarGatherer final : public BaseGatherer {
  public:
    CarLoader* Storage() const { return _storage; }

    // The car has no pile to set up.
    void Awake() override {}
    // The object is never taken, so it stays with the giver.
    bool Gather(BaseCarriedObject& carried) override;
    using BaseGatherer::Gather;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseGatherer>();
        t.Field("_storage", &CarGatherer::_storage);
    }

  private:
    CarLoader* _storage = nullptr;
};
