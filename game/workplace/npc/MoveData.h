#pragma once

#include "engine/core/Component.h"

namespace Tessary::NPC {

// Where a character walks next: the role writes the target, then changes to the move state.
class MoveData : public engine::Component {
  public:
    engine::Transform* MoveTarget() const { return _moveTarget; }
    void SetMoveTarget(engine::Transform* target) { _moveTarget = target; }

    template <class B> static void Describe(B& t) { t.Field("_moveTarget", &MoveData::_moveTarget); }

  private:
    engine::Transform* _moveTarget = nullptr;
};

} // namespace Tessary::NPC
