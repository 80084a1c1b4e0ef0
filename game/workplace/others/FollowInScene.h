#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Tessary::Others {

// Kept its object at its target while the scene was laid out; in play it does nothing.
class FollowInScene final : public engine::Component {
  public:
    const engine::Transform* Target() const { return _target; }

    static void Describe(engine::TypeBuilder<FollowInScene>& t) {
        t.Field("_target", &FollowInScene::_target);
    }

  private:
    engine::Transform* _target = nullptr;
};

} // namespace Tessary::Others
