#include "game/customers/Consumer.h"

#include "engine/core/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/goods/gatherers/ConsumerGatherer.h"
#include "game/goods/movement/NPCMover.h"
#include "game/goods/objects/CarriedBox.h"
#include "game/interface/ConsumerGathererView.h"

#include <algorithm>

std::optional<FieldFault> Consumer::Validate() const {
    if (!_mover) {
        return FieldFault{"_mover", "is empty"};
    }
    if (!_gatherer) {
        return FieldFault{"_gatherer", "is empty"};
    }
    if (!_box) {
        return FieldFault{"_box", "is empty"};
    }
    if (!_box->GetTrashcan()) {
        return FieldFault{"_box", "the box has no trash can to take the served goods in"};
    }
    return std::nullopt;
}

// A customer built outside a scene file was never checked at load.
void Consumer::Awake() {
    if (auto fault = Validate()) {
        ThrowFieldFault(*this, *fault);
    }
    _moneyBost = 1;
    // Only a kind whose check allows it, the delivery car, comes without a box.
    if (_box) {
        _startBoxPos = _box->GetTransform().LocalPosition();
        _startBoxRotation = _box->GetTransform().LocalRotation();
        if (BoxAnimation* animation = _box->GetBoxAnimation()) {
            animation->ClosedEvent.Subscribe(this, &Consumer::GatherBox);
        }
    }
    _prepareForTradeTimer = std::make_unique<CoroutineWrapper::Timer>(
        this, [this] { PrepareForTrade(); }, _rotationDuration);
    // Whatever the prefab shows, a life shows only the look drawn for it.
    for (const auto* looks : {&_customerAnimations, &_vipCustomerModels}) {
        for (engine::Animator* look : *looks) {
            look->GetGameObject().SetActive(false);
        }
    }
}

void Consumer::OnSpawned(engine::IPool& pool) {
    UnhookArrival();
    _pool = &pool;
    PutBoxBack();
    _mover->GoalAchievingEvent.Subscribe<BaseMover>(_mover, &BaseMover::StopMove);
    GetTransform().SetLocalScale({1, 1, 1});
    if (!_customerAnimations.empty()) {
        int drawn = GetEngine().GetRandom().Range(0, static_cast<int>(_customerAnimations.size()));
        engine::Animator* look = _customerAnimations[static_cast<std::size_t>(drawn)];
        ShowLook(*look, look);
    }
    _gatherer->StartQuest();
    _cost = 0;
    _moneyBost = 1;
}

void Consumer::StartQuest(std::vector<Order*> orders, ::MoneyStorage& moneyStorage) {
    _moneyStorage = &moneyStorage;
    StartQuest(std::move(orders));
    _mover->GoalAchievingEvent.Subscribe(this, &Consumer::RotateToTrade);
}

void Consumer::StartQuest(std::vector<Order*> orders) {
    _orders = std::move(orders);
    _gatherer->SetOrders(_orders);
    _cost = 0;
}

bool Consumer::IsComplete() const {
    const std::vector<Order*>& lines = _gatherer->Orders();
    return std::all_of(lines.begin(), lines.end(), [](const Order* line) { return line->IsComplete(); });
}

bool Consumer::NeedConsumableOfType(ConsumableType type) const {
    return std::any_of(_orders.begin(), _orders.end(), [type](const Order* line) {
        return line->GetConsumableType() == type && !line->IsComplete();
    });
}

void Consumer::AddConsumable(BaseCarriedObject& item) {
    if (Receive(item) && _gatherer->Stack().IsEmpty()) {
        GoingPayEvent(*this);
        ArmPayment();
    }
}

// At a cash desk the goods come from the cashier's hands, so the customer's own pile is empty at
// every good: it pays once, for the whole order, at the first landing after its last line is
// complete.
void Consumer::AddConsumableAtDesk(BaseCarriedObject& item) {
    if (Receive(item) && IsComplete()) {
        GoingPayEvent(*this);
        ArmPayment();
    }
}

// A customer that paid holds no lines any more: a good handed to it later goes back to its pool
// unbilled and arms no second payment.
bool Consumer::Receive(BaseCarriedObject& item) {
    if (_orders.empty()) {
        item.ReturnToPool();
        return false;
    }
    _cost += static_cast<int>(_moneyBost * static_cast<float>(item.Cost()));
    _box->GetGameObject().SetActive(true);
    ConsumableType type = item.GetConsumableType();
    _box->PutObjectInside(item);
    auto line = std::find_if(_orders.begin(), _orders.end(),
                             [type](const Order* order) { return order->GetConsumableType() == type; });
    if (line != _orders.end()) {
        (*line)->Increment();
    }
    return true;
}

void Consumer::CompleteQuest() {
    if (_orders.empty()) {
        return;
    }
    ClearOrders();
    if (ConsumerGathererView* view = _gatherer->View()) {
        view->TurnSmile();
    }
    _gatherer->CompleteQuest();
    DisarmPayment();
    if (_moneyStorage) {
        _gatherer->Pay(_cost, *_moneyStorage);
    }
    _mover->GoalAchievingEvent.Unsubscribe(this, &Consumer::RotateToTrade);
    _box->Finish();
}

void Consumer::RotateToTrade() {
    _mover->GoalAchievingEvent.Unsubscribe(this, &Consumer::RotateToTrade);
    if (engine::Transform* target = _mover->Target()) {
        engine::DORotateQuaternion(GetTransform(), target->Rotation(), _rotationDuration);
    }
    _prepareForTradeTimer->Start();
}

void Consumer::PrepareForTrade() {
    _isReady = true;
    PrepareForTradeEvent();
}

// The box is done when it lands in the hands: the push below raises the carrier's gather event.
void Consumer::GatherBox() {
    _isReady = false;
    if (!_gatherer->GatherEvent.Contains(this, &Consumer::OnBoxGathered)) {
        _gatherer->GatherEvent.Subscribe(this, &Consumer::OnBoxGathered);
    }
    if (!_gatherer->Push(*_box)) {
        // Hands without room for the box must not keep a paid customer waiting for ever.
        OnBoxGathered(ConsumableType::Null);
    }
}

void Consumer::OnBoxGathered(ConsumableType) {
    _gatherer->GatherEvent.Unsubscribe(this, &Consumer::OnBoxGathered);
    CompletedQuestEvent(*this);
}

void Consumer::OnDespawned() {
    UnhookArrival();
    _pool = nullptr;
    GetEngine().Tweens().KillByTarget(&GetTransform());
    _prepareForTradeTimer->Stop();
    DisarmPayment();
    _gatherer->GatherEvent.Unsubscribe(this, &Consumer::OnBoxGathered);
    PutBoxBack();
    _isReady = false;
    _gatherer->Clear();
    _gatherer->CompleteQuest();
    if (_currentModel) {
        _currentModel->GetGameObject().SetActive(false);
    }
    _orders.clear();
    _gatherer->SetOrders({});
    _cost = 0;
}

void Consumer::Despawn() {
    if (_pool) {
        _pool->Despawn(*this);
    }
}

void Consumer::ConvertToVipConsumer() {
    if (_vipCustomerModels.empty()) {
        return;
    }
    auto drawn = static_cast<std::size_t>(
        GetEngine().GetRandom().Range(0, static_cast<int>(_vipCustomerModels.size())));
    engine::Animator* animator =
        drawn < _vipCustomerAnimators.size() ? _vipCustomerAnimators[drawn] : nullptr;
    ShowLook(*_vipCustomerModels[drawn], animator);
}

void Consumer::SetCustomerModel(engine::Animator& model) {
    if (_currentModel) {
        _currentModel->GetGameObject().SetActive(false);
    }
    _currentModel = &model;
    _baseCustomerAnimator = &model;
    model.GetGameObject().SetActive(true);
}

void Consumer::ClearOrders() {
    std::vector<Order*> lines;
    lines.swap(_orders);
    _gatherer->SetOrders({});
    for (Order* line : lines) {
        line->ReturnToPool();
    }
}

void Consumer::UnhookArrival() {
    _mover->GoalAchievingEvent.Unsubscribe(this, &Consumer::Despawn);
    _mover->GoalAchievingEvent.Unsubscribe<BaseMover>(_mover, &BaseMover::StopMove);
    _mover->GoalAchievingEvent.Unsubscribe(this, &Consumer::RotateToTrade);
}

void Consumer::ShowLook(engine::Animator& model, engine::Animator* animator) {
    SetCustomerModel(model);
    _mover->SetAnimator(animator);
    _gatherer->SetAnimator(animator);
}

void Consumer::PutBoxBack() {
    _box->KillTweens();
    engine::Transform& box = _box->GetTransform();
    box.SetParent(&GetTransform(), false);
    box.SetLocalPosition(_startBoxPos);
    box.SetLocalRotation(_startBoxRotation);
    _box->GetGameObject().SetActive(false);
}

// Armed once however many goods arrive after the pile ran empty, so the bill is paid once.
void Consumer::ArmPayment() {
    engine::Event<>& landed = _box->GetTrashcan()->PutedItemEvent;
    if (!landed.Contains(this, &Consumer::CompleteQuest)) {
        landed.Subscribe(this, &Consumer::CompleteQuest);
    }
}

void Consumer::DisarmPayment() {
    _box->GetTrashcan()->PutedItemEvent.Unsubscribe(this, &Consumer::CompleteQuest);
}
