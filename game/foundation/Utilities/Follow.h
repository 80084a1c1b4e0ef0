#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Keeps the offset to its target that it had at creation.
class Follow : public engine::Component {
  public:
    void Awake() override;
    void Update() override;

    template <class B> static void Describe(B& t) { t.Field("_target", &Follow::_target); }

  private:
    engine::Transform* _target = nullptr;
    engine::Vector3 _offset;
};
