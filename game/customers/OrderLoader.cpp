/*
 * Runs a serving point as a cash desk driven by its trigger area. An entering customer is listed
 * and given a drawn order, which either sends the cashier for goods or starts the hand-over; an
 * entering cashier is remembered and starts the hand-over when customers are inside. The trade
 * coroutine then moves one carried item per tick to the customer listed first, so customers are
 * served in order of entry. Awake validates the fields because the trigger handlers use the
 * generator and the money storage unchecked.
 */
#include "game/customers/OrderLoader.h"

#include "engine/physics/Collider.h"
#include "game/customers/BaseConsumerGenerator.h"
#include "game/customers/Consumer.h"
#include "game/customers/OrderGenerator.h"
#include "game/goods/gatherers/AssistantGatherer.h"
#include "game/staff/Cashier.h"

#include <algorithm>

std::optional<FieldFault> OrderLoader::MoneyStorageFault() const {
    if (!_moneyStorage) {
        return FieldFault{"_moneyStorage", "is empty: customers would have nowhere to pay"};
    }
    return std::nullopt;
}

std::optional<FieldFault> OrderLoader::Validate() const {
    if (!_orderGenerator) {
        return FieldFault{"_orderGenerator", "is empty: customers at the desk would get no order"};
    }
    return MoneyStorageFault();
}

void OrderLoader::Awake() {
    if (auto fault = Validate()) {
        ThrowFieldFault(*this, *fault);
    }
    // A good laid on the table may be what the cashier is waiting for.
    if (_cashTableStorage && _cashier) {
        _cashTableStorage->TablePushEvent.Subscribe(_cashier, &Cashier::WaitTryGather);
    }
}

void OrderLoader::UpgradeCapacity(int capacityValue) {
    if (_cashTableStorage) {
        _cashTableStorage->UpgradeCapacity(capacityValue);
    }
}

void OrderLoader::Start() {
    if (_consumerGenerator && _orderGenerator) {
        _orderGenerator->FinishAddConsumableEvent.Subscribe(_consumerGenerator,
                                                            &BaseConsumerGenerator::StartSpawn);
        // Also started right away, because goods reported before this subscription raise no event
        // here.
        _consumerGenerator->StartSpawn();
    }
}

void OrderLoader::BoostMoney(int coefficient) {
    _boostMoneyCoefficient = coefficient;
    for (Consumer* consumer : _consumers) {
        consumer->SetMoneyBost(static_cast<float>(coefficient));
    }
}

bool OrderLoader::IsInside(const Consumer& consumer) const {
    return std::find(_consumers.begin(), _consumers.end(), &consumer) != _consumers.end();
}

// Refusing a listed customer keeps the list free of duplicates, and a repeated trigger entry draws
// no second order.
bool OrderLoader::Admit(Consumer& consumer) {
    if (IsInside(consumer)) {
        return false;
    }
    consumer.SetMoneyBost(static_cast<float>(_boostMoneyCoefficient));
    _consumers.push_back(&consumer);
    return true;
}

// The result matters on exit: only a customer who was really listed stops the trade when it
// leaves.
bool OrderLoader::Release(Consumer& consumer) {
    if (!IsInside(consumer)) {
        return false;
    }
    consumer.SetMoneyBost(1);
    std::erase(_consumers, &consumer);
    return true;
}

// A cashier with empty hands is sent to the cash table for the new customer's lines; what it
// already holds is handed over at once.
void OrderLoader::OnTriggerEnter(engine::Collider& other) {
    if (auto* cashier = other.GetComponent<Cashier>(); cashier && !cashier->WithGathering()) {
        OnCashierEnter(*cashier);
        return;
    }
    auto* consumer = other.GetComponent<Consumer>();
    if (!consumer || !Admit(*consumer)) {
        return;
    }
    std::vector<Order*> lines = _orderGenerator->Generate();
    // StartQuest takes its own copy of the pointer list, which leaves `lines` intact for the
    // cashier below. Customer and cashier then refer to the same Order objects.
    consumer->StartQuest(lines, *_moneyStorage);
    StartQuestEvent();
    if (!_cashier || _gatherers.empty()) {
        return;
    }
    if (_gatherers.front()->Stack().IsEmpty()) {
        _cashier->MakeOrder(std::move(lines));
    } else {
        _tradeCoroutine.Start();
    }
}

void OrderLoader::OnCashierEnter(Cashier& cashier) {
    HumanGatherer* carrier = &cashier.Gatherer();
    if (std::find(_gatherers.begin(), _gatherers.end(), carrier) == _gatherers.end()) {
        _gatherers.push_back(carrier);
    }
    _cashier = &cashier;
    if (!_consumers.empty()) {
        _tradeCoroutine.Start();
    }
}

void OrderLoader::OnTriggerExit(engine::Collider& other) {
    if (auto* cashier = other.GetComponent<Cashier>(); cashier && !cashier->WithGathering()) {
        // Only the gatherer list forgets the cashier; `_cashier` keeps pointing at it after it has
        // walked out.
        std::erase(_gatherers, &cashier->Gatherer());
        _tradeCoroutine.Stop();
    } else if (auto* consumer = other.GetComponent<Consumer>(); consumer && Release(*consumer)) {
        _tradeCoroutine.Stop();
    }
}

engine::Routine OrderLoader::Trade() {
    while (_cashier && !_cashier->Gatherer().Stack().IsEmpty()) {
        co_await Waiter();
        // Checked after the wait, since the customers may have left while the routine was
        // suspended.
        if (_consumers.empty()) {
            co_return;
        }
        BaseCarriedObject* item = _cashier->Gatherer().PutEndObject();
        if (!item) {
            co_return;
        }
        _consumers.front()->AddConsumableAtDesk(*item);
    }
}
