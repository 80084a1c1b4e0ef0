#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/inject/Pool.h"
#include "engine/media/Animator.h"
#include "game/customers/Order.h"
#include "game/foundation/CoroutineWrapper/Timer.h"
#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/goods/objects/ConsumableType.h"

#include <memory>
#include <optional>
#include <vector>

class BaseCarriedObject;
class CarriedBox;
class ConsumerGatherer;
class MoneyStorage;
class NPCMover;
class OrderPanel;

// A pooled customer: it is given order lines, receives goods into its box at a serving point, pays
// with coins once the last good lands, takes the closed box up and is done. Every kind of customer
// builds on it.
class Consumer : public engine::Component, public engine::IPoolMember {
  public:
    using Factory = engine::PooledFactory<Consumer>;

    // The last good left the customer's own pile at a serving point (or a diner stood up).
    engine::Event<Consumer&> GoingPayEvent;
    // The customer took its closed box up: it is done and may leave.
    engine::Event<Consumer&> CompletedQuestEvent;
    // The customer stands turned at its serving pose, ready to be served.
    engine::Event<> PrepareForTradeEvent;

    NPCMover& Mover() const { return *_mover; }
    ConsumerGatherer& Gatherer() const { return *_gatherer; }
    const std::vector<OrderPanel*>& Panels() const { return _panels; }
    engine::IPool* Pool() const { return _pool; }
    bool IsReady() const { return _isReady; }
    float MoneyBost() const { return _moneyBost; }
    void SetMoneyBost(float boost) { _moneyBost = boost; }
    const std::vector<Order*>& Orders() const { return _orders; }
    void SetOrders(std::vector<Order*> orders) { _orders = std::move(orders); }
    int Cost() const { return _cost; }
    void SetCost(int cost) { _cost = cost; }
    ::MoneyStorage* MoneyStorage() const { return _moneyStorage; }
    void SetMoneyStorage(::MoneyStorage* storage) { _moneyStorage = storage; }
    engine::Animator* BaseCustomerAnimator() const { return _baseCustomerAnimator; }
    void SetBaseCustomerAnimator(engine::Animator* animator) { _baseCustomerAnimator = animator; }

    // An empty walker, carrier or box, or a box that cannot take goods in: such a customer could
    // never be served, so a scene holding one fails to load.
    virtual std::optional<FieldFault> Validate() const;
    void OnSpawned(engine::IPool& pool) override;
    void Awake() override;
    virtual void StartQuest(std::vector<Order*> orders, ::MoneyStorage& moneyStorage);
    virtual void StartQuest(std::vector<Order*> orders);
    virtual bool IsComplete() const;
    bool NeedConsumableOfType(ConsumableType type) const;
    virtual void AddConsumable(BaseCarriedObject& item);
    // A good from a cash desk's cashier.
    void AddConsumableAtDesk(BaseCarriedObject& item);
    virtual void CompleteQuest();
    void OnDespawned() override;
    virtual void Despawn();
    virtual void PrepareForTrade();
    virtual void GatherBox();
    virtual void SetCustomerModel(engine::Animator& model);
    void RotateToTrade();
    void ConvertToVipConsumer();
    void InvokeGoingPayEvent() { GoingPayEvent(*this); }

    template <class B> static void Describe(B& t) {
        t.Field("_mover", &Consumer::_mover)
            .Field("_box", &Consumer::_box)
            .Field("_rotationInTradePose", &Consumer::_rotationInTradePose)
            .Field("_rotationDuration", &Consumer::_rotationDuration)
            .Within(0)
            .Field("_gatherer", &Consumer::_gatherer)
            .Field("_panels", &Consumer::_panels)
            .Field("_customerAnimations", &Consumer::_customerAnimations)
            .Field("_vipCustomerModels", &Consumer::_vipCustomerModels)
            .Field("_vipCustomerAnimators", &Consumer::_vipCustomerAnimators);
    }

  protected:
    // Every line back to its pool; the customer and its carrier hold none afterwards.
    void ClearOrders();
    // Unhooks what a walk's end may still run from an earlier use: leaving, standing, turning.
    void UnhookArrival();

    NPCMover* _mover = nullptr;
    CarriedBox* _box = nullptr;
    ConsumerGatherer* _gatherer = nullptr;
    ::MoneyStorage* _moneyStorage = nullptr;
    std::vector<Order*> _orders;
    int _cost = 0;
    bool _isReady = false;

  private:
    // Bills the good, boxes it and counts it on its line; false when it was sent back instead.
    bool Receive(BaseCarriedObject& item);
    void ShowLook(engine::Animator& model, engine::Animator* animator);
    void PutBoxBack();
    void ArmPayment();
    void DisarmPayment();
    void OnBoxGathered(ConsumableType);

    engine::Vector3 _rotationInTradePose{};
    float _rotationDuration = 0;
    std::vector<OrderPanel*> _panels;
    std::vector<engine::Animator*> _customerAnimations;
    engine::Animator* _baseCustomerAnimator = nullptr;
    std::vector<engine::Animator*> _vipCustomerModels;
    std::vector<engine::Animator*> _vipCustomerAnimators;
    engine::IPool* _pool = nullptr;
    engine::Animator* _currentModel = nullptr;
    engine::Vector3 _startBoxPos{};
    engine::Quaternion _startBoxRotation = engine::Quaternion::Identity();
    std::unique_ptr<CoroutineWrapper::Timer> _prepareForTradeTimer;
    float _moneyBost = 1;
};
