#pragma once

#include "game/progression/pointers/BaseTutorPointer.h"

namespace Tessary::UI {

// A screen arrow that turns towards the target as seen from above `_origin`, and shows only while
// the target is more than `_xDistance` or `_zDistance` away from it. With no target, or a target
// right at the origin, the arrow keeps its last turn and visibility.
class UIPointer : public BaseTutorPointer {
  public:
    using BaseTutorPointer::EndPointToTarget;
    void PointToTarget(engine::Transform& target) override { _target = &target; }
    void EndPointToTarget() override { _target = nullptr; }

    void Update() override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseTutorPointer>();
        t.Field("_view", &UIPointer::_view)
            .Field("_xDistance", &UIPointer::_xDistance)
            .Field("_zDistance", &UIPointer::_zDistance)
            .Field("_origin", &UIPointer::_origin);
    }

  private:
    void Turn(engine::Vector3 direction);

    engine::GameObject* _view = nullptr;
    float _xDistance = 5;
    float _zDistance = 5;
    engine::Transform* _origin = nullptr;
};

} // namespace Tessary::UI
