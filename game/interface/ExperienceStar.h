#pragma once

#include "engine/assets/TypeRegistry.h"
#include "game/interface/FlyingIcon.h"

namespace Tessary::UI {

// An experience star that flies from a gain into the experience bar.
class ExperienceStar final : public FlyingIcon {
  public:
    static void Describe(engine::TypeBuilder<ExperienceStar>&) {}
};

} // namespace Tessary::UI
