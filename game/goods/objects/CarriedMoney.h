#pragma once

#include "engine/physics/SphereCollider.h"
#include "game/goods/gatherers/ICoinTaker.h"
#include "game/goods/objects/BaseCarriedObject.h"

// A coin. Lying on the floor with its trigger on, it is picked up by touching the avatar.
class CarriedMoney final : public BaseCarriedObject {
  public:
    engine::SphereCollider* Collider() const { return _collider; }

    void Awake() override;
    // The trigger starts off on every use: a coin in a pile or in flight must not be taken by touch.
    void OnSpawned(engine::IPool& pool) override;
    void OnDespawned() override;
    void OnTriggerEnter(engine::Collider& other) override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseCarriedObject>();
        t.Field("_collider", &CarriedMoney::_collider);
    }

  private:
    void ResetTrigger();

    engine::SphereCollider* _collider = nullptr;
    ICoinTaker* _player = nullptr;
    float _radius = 0;
};
