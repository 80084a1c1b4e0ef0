/*
 * Takes a diner from its seat to payment. Served goods add to a bill; the first CompleteQuest ends
 * the meal and starts the stand-up timer, whose callback sets the pay flag and joins the checkout
 * line. A CompleteQuest with the flag set pays the bill and raises the completion event. The
 * independent diner pays per item instead, so its CompleteQuest only stands it up and its timer
 * announces both departure and completion.
 */
#include "game/customers/TableConsumer.h"

#include "game/goods/gatherers/ConsumerGatherer.h"
#include "game/goods/movement/NPCMover.h"
#include "game/goods/objects/BaseCarriedObject.h"
#include "game/goods/storages/MoneyStorage.h"
#include "game/interface/ConsumerGathererView.h"

#include <algorithm>

std::optional<FieldFault> TableConsumer::Validate() const {
    if (auto fault = Consumer::Validate()) {
        return fault;
    }
    if (_standUpTime < 0) {
        return FieldFault{"_standUpTime", "must not be below 0 s"};
    }
    return std::nullopt;
}

void TableConsumer::Awake() {
    Consumer::Awake();
    // The callback calls the virtual StandUp, so a derived diner's own version runs from this same
    // timer.
    _standUpTimer = std::make_unique<CoroutineWrapper::Timer>(
        this, [this] { StandUp(); }, _standUpTime);
    _joinLine = std::make_unique<CoroutineWrapper::CoroutineObject>(this, [this] { return JoinLine(); });
}

void TableConsumer::OnSpawned(engine::IPool& pool) {
    Consumer::OnSpawned(pool);
    if (ConsumerGathererView* view = _gatherer->View()) {
        view->TurnPanels(false, {});
    }
    _gatherer->TurnOffHandUpAnimation();
}

void TableConsumer::OnDespawned() {
    // Both stop before the diner goes back to its pool, or a pending callback could still send it
    // to the checkout line.
    _standUpTimer->Stop();
    _joinLine->Stop();
    Consumer::OnDespawned();
    _goPay = false;
}

void TableConsumer::StartQuest(std::vector<Order*> orders, ::MoneyStorage& moneyStorage) {
    _moneyStorage = &moneyStorage;
    _orders = std::move(orders);
    _gatherer->SetOrders(_orders);
    RotateToTrade();
}

void TableConsumer::PrepareForTrade() {
    Consumer::PrepareForTrade();
    // A diner already on its way to pay stays standing.
    if (!_goPay) {
        SetSitting(true);
    }
}

void TableConsumer::SetSitting(bool sitting) {
    if (engine::Animator* animator = BaseCustomerAnimator()) {
        animator->SetBool(SIT_PARAMETER, sitting);
    }
}

void TableConsumer::DropOrders() {
    _orders.clear();
    // The gatherer was given the same pointers in StartQuest, so its list is emptied too before
    // the table returns the lines.
    _gatherer->SetOrders({});
}

void TableConsumer::Eat(BaseCarriedObject& item) {
    // Read first, because the item may be back in its pool after the next step.
    ConsumableType type = item.GetConsumableType();
    if (!_gatherer->Push(item)) {
        item.ReturnToPool();
    }
    auto line = std::find_if(_orders.begin(), _orders.end(),
                             [type](const Order* order) { return order->GetConsumableType() == type; });
    if (line != _orders.end()) {
        (*line)->Increment();
    }
}

void TableConsumer::AddConsumable(BaseCarriedObject& item) {
    if (_orders.empty()) {
        item.ReturnToPool();
        return;
    }
    // The fraction is dropped for each item: a boost of 1.5 on a cost of 5 adds 7.
    _cost += static_cast<int>(MoneyBost() * static_cast<float>(item.Cost()));
    Eat(item);
}

void TableConsumer::CompleteQuest() {
    if (!_goPay) {
        PrepareStandUp();
        return;
    }
    if (_moneyStorage) {
        _gatherer->Pay(_cost, *_moneyStorage);
    }
    // Cleared once paid, so the same bill is not charged again.
    _cost = 0;
    if (ConsumerGathererView* view = _gatherer->View()) {
        view->TurnSmile();
    }
    CompletedQuestEvent(*this);
}

void TableConsumer::PrepareStandUp() {
    _mover->GoalAchievingEvent.Unsubscribe(this, &Consumer::RotateToTrade);
    _standUpTimer->Stop();
    SetSitting(false);
    // Must precede the going-pay event: when the last diner leaves, the table's handler returns
    // the lines to their pool.
    DropOrders();
    if (ConsumerGathererView* view = _gatherer->View()) {
        view->TurnCash();
    }
    _gatherer->CompleteQuest();
    InvokeGoingPayEvent();
    _standUpTimer->Start();
}

// A diner left standing by its table once the line was full would never pay nor leave, and would
// keep its seat from the next diner sent there.
void TableConsumer::StandUp() {
    _goPay = true;
    if (_moneyStorage) {
        _joinLine->Start();
    }
}

engine::Routine TableConsumer::JoinLine() {
    while (!_moneyStorage->AddConsumer(*this)) {
        co_await engine::WaitSeconds{JOIN_LINE_RETRY_SECONDS};
    }
}

void IndependanteTableConsumer::AddConsumable(BaseCarriedObject& item) {
    if (_orders.empty()) {
        item.ReturnToPool();
        return;
    }
    if (_moneyStorage) {
        _gatherer->Pay(static_cast<int>(MoneyBost() * static_cast<float>(item.Cost())), *_moneyStorage);
    }
    Eat(item);
}

void IndependanteTableConsumer::CompleteQuest() {
    // The going-pay event is left to StandUp here, so the table goes on listing this diner until
    // the timer fires.
    StandUpTimer().Stop();
    SetSitting(false);
    DropOrders();
    if (ConsumerGathererView* view = _gatherer->View()) {
        view->TurnSmile();
    }
    _gatherer->CompleteQuest();
    _mover->GoalAchievingEvent.Unsubscribe(this, &Consumer::RotateToTrade);
    StandUpTimer().Start();
}

// Standing up frees the seat as a diner paying at the checkout does, then the diner goes.
void IndependanteTableConsumer::StandUp() {
    InvokeGoingPayEvent();
    CompletedQuestEvent(*this);
}
