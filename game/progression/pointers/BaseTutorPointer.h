#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

// What a quest step shows the player the way with: it points at a transform until told to stop.
class BaseTutorPointer : public engine::Component {
  public:
    engine::Transform* Target() const { return _target; }
    void SetTarget(engine::Transform* target) { _target = target; }

    virtual void PointToTarget(engine::Transform& target) = 0;
    virtual void EndPointToTarget() = 0;
    // Stops only when `target` is the one pointed at, so a step that ends does not hide the pointer
    // another step has taken over.
    virtual void EndPointToTarget(const engine::Transform* target);

    template <class B> static void Describe(B&) {}

  protected:
    engine::Transform* _target = nullptr;
};
