#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

#include <vector>

// Switches its colliders on only while at least one carrier is inside its trigger.
class CollidersTurner : public engine::Component {
  public:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    template <class B> static void Describe(B& t) {
        t.Field("_colliders", &CollidersTurner::_colliders).Field("_gatherers", &CollidersTurner::_gatherers);
    }

  private:
    void SetCollidersEnabled(bool enabled);

    std::vector<engine::Collider*> _colliders;
    std::vector<engine::Collider*> _gatherers;
    std::vector<engine::Collider*> _currentGatherers;
};
