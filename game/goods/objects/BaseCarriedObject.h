#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/inject/Pool.h"
#include "engine/routine/Routine.h"
#include "game/goods/objects/ConsumableType.h"

#include <functional>

// A pooled physical good. What one use changes (cost, unit count, scale) is reset on every spawn, so
// nothing leaks into the next use; holders give it back through `Pool`.
class BaseCarriedObject : public engine::Component, public engine::IPoolMember {
  public:
    engine::Event<BaseCarriedObject&> DespawnedEvent;

    ConsumableType GetConsumableType() const { return _type; }
    engine::Vector3 Size() const { return _size; }
    engine::Vector3 RotationInStack() const { return _rotationInStack; }
    engine::Vector3 SizeInCart() const { return _sizeInCart; }
    float HandSpace() const { return _handSpace; }
    engine::IPool* Pool() const { return _pool; }
    int CountPerUnit() const { return _currentCountPerUnit; }
    void SetCountPerUnit(int count) { _currentCountPerUnit = count; }
    int Cost() const { return _cost * _currentCountPerUnit; }
    void SetCost(int value) { _cost = value; }

    void Awake() override;
    void OnSpawned(engine::IPool& pool) override;
    void OnDespawned() override;
    // Orients the object when it is laid on a stack position.
    virtual void Place();

    // Gives the object back to its pool; false when it has none (then it is left as it is).
    bool ReturnToPool();
    // Runs `onEnd` once after `seconds` of game time. Every call waits on its own, so an object
    // pushed again while still flying lands for each push. The waits run on the object: they end,
    // without running, when it is deactivated or destroyed.
    void StartLandingTimer(float seconds, std::function<void()> onEnd);
    void KillTweens();

    template <class B> static void Describe(B& t) {
        t.Field("_type", &BaseCarriedObject::_type)
            .Field("_size", &BaseCarriedObject::_size)
            .Within(0)
            .Field("_rotationInStack", &BaseCarriedObject::_rotationInStack)
            .Field("_sizeInCart", &BaseCarriedObject::_sizeInCart)
            .Field("_handSpace", &BaseCarriedObject::_handSpace)
            .Field("_cost", &BaseCarriedObject::_cost)
            .Field("_countPerUnit", &BaseCarriedObject::_countPerUnit);
    }

  protected:
    BaseCarriedObject() = default;

  private:
    engine::Routine Land(float seconds, std::function<void()> onEnd);

    ConsumableType _type = ConsumableType::Null;
    engine::Vector3 _size{1, 1, 1};
    engine::Vector3 _rotationInStack{};
    engine::Vector3 _sizeInCart{};
    float _handSpace = 1;
    int _cost = 0;
    int _countPerUnit = 1;
    engine::IPool* _pool = nullptr;
    engine::Vector3 _localScale{1, 1, 1};
    int _initCost = 0;
    int _currentCountPerUnit = 1;
};
