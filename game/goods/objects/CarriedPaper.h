#pragma once

#include "game/goods/objects/BaseCarriedObject.h"

// A sheet that lands with a random yaw, so a pile of papers looks untidy.
template <ConsumableType GOOD> class RandomYawCarried final : public BaseCarriedObject {
  public:
    void Place() override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseCarriedObject>();
        t.Field("_randomAngle", &RandomYawCarried::_randomAngle);
    }

  private:
    float _randomAngle = 0;
};

using CarriedPaper = RandomYawCarried<ConsumableType::Paper>;
using CarriedEmptyPaper = RandomYawCarried<ConsumableType::EmptyPaper>;
