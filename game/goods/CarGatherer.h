#pragma once

#include "game/goods/BaseGatherer.h"

class ResourceLoader;

// A car standing at a storage: a handed object starts the car's own loader instead of riding on a pile.
class CarGatherer final : public BaseGatherer {
  public:
    ResourceLoader* Storage() const { return _storage; }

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
    ResourceLoader* _storage = nullptr;
};
