#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/inject/Pool.h"
#include "game/goods/objects/ConsumableType.h"

#include <string>

// One line of a customer's order: a good, how many are wanted and how many arrived. Lines are pooled;
// going back to the pool zeroes both counts and raises `CompletedEvent`.
class Order : public engine::Component, public engine::IPoolMember {
  public:
    engine::Event<> CompletedEvent;

    ConsumableType GetConsumableType() const { return _consumableType; }
    void SetConsumableType(ConsumableType type) { _consumableType = type; }
    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    int CurrentCount() const { return _currentCount; }
    void SetCurrentCount(int count) { _currentCount = count; }
    int Count() const { return _count; }
    void SetCount(int count) { _count = count; }
    engine::IPool* Pool() const { return _pool; }
    bool IsComplete() const { return _currentCount >= _count; }

    // One more item of the line's good arrived; it may go past the wanted count.
    void Increment() { ++_currentCount; }
    // The progress text of the bubbles: "delivered/wanted".
    std::string ToString() const;
    // Gives the line back to its pool; false when it has none.
    bool ReturnToPool();

    void OnSpawned(engine::IPool& pool) override { _pool = &pool; }
    void OnDespawned() override;

    template <class B> static void Describe(B& t) {
        t.Field("_consumableType", &Order::_consumableType)
            .Field("_sprite", &Order::_sprite)
            .Field("_currentCount", &Order::_currentCount)
            .Field("_count", &Order::_count);
    }

  private:
    ConsumableType _consumableType = ConsumableType::Null;
    std::string _sprite;
    int _currentCount = 0;
    int _count = 0;
    engine::IPool* _pool = nullptr;
};
