#pragma once

#include "engine/assets/TypeRegistry.h"
#include "game/interface/FlyingIcon.h"

namespace Tessary::UI {

// A money icon that flies from a reward into the HUD money counter.
class MoneyUI final : public FlyingIcon {
  public:
    static void Describe(engine::TypeBuilder<MoneyUI>&) {}
};

} // namespace Tessary::UI
