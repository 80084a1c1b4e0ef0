#include "game/customers/IndependentOrderLoader.h"

#include "engine/physics/Collider.h"
#include "game/customers/BaseConsumerGenerator.h"
#include "game/customers/Consumer.h"
#include "game/customers/ConsumersQueue.h"
#include "game/goods/gatherers/ConsumerGatherer.h"
#include "game/goods/registries/AvailableOrderLoaders.h"
#include "game/goods/registries/AvailableShelfs.h"
#include "game/staff/ITrader.h"

#include <algorithm>

namespace {
template <class T> bool Holds(const std::vector<T*>& list, const T& item) {
    return std::find(list.begin(), list.end(), &item) != list.end();
}
} // namespace

void IndependentOrderLoader::Constructor(AvailableOrderLoaders& loaders, AvailableShelfs& shelfs) {
    _loaders = &loaders;
    _shelfs = &shelfs;
}

std::optional<FieldFault> IndependentOrderLoader::Validate() const {
    if (auto fault = QueueFault()) {
        return fault;
    }
    return MoneyStorageFault();
}

std::optional<FieldFault> IndependentOrderLoader::QueueFault() const {
    if (!_queue) {
        return FieldFault{"_queue", "is empty: customers would have no line to wait in"};
    }
    return std::nullopt;
}

// Each shelf of a new good and each served customer may bring the next customer in.
void IndependentOrderLoader::Awake() {
    if (_loaders) {
        _loaders->Add(*this);
    }
    if (BaseConsumerGenerator* spawner = ConsumerGenerator()) {
        if (_shelfs) {
            _shelfs->SuccessAddEvent.Subscribe(this, &IndependentOrderLoader::OnShelfAdded);
        }
        CompletedQuestEvent.Subscribe(spawner, &BaseConsumerGenerator::StartSpawn);
    }
    OrderLoader::Awake();
}

void IndependentOrderLoader::OnShelfAdded(BaseStorage&) {
    ConsumerGenerator()->StartSpawn();
}

void IndependentOrderLoader::AddConsumerInQueue(Consumer& consumer) {
    _queue->Add(consumer);
}

void IndependentOrderLoader::StartTrade() {
    Routine().Start();
}

void IndependentOrderLoader::HookReadiness(Consumer& consumer) {
    if (!consumer.PrepareForTradeEvent.Contains(this, &IndependentOrderLoader::StartTrade)) {
        consumer.PrepareForTradeEvent.Subscribe(this, &IndependentOrderLoader::StartTrade);
    }
}

void IndependentOrderLoader::OnTriggerEnter(engine::Collider& other) {
    if (auto* trader = other.GetComponent<ITrader>()) {
        OnTraderEnter(*trader);
    } else if (auto* consumer = other.GetComponent<Consumer>()) {
        OnConsumerEnter(*consumer);
    }
}

// Only a customer of this checkout's line counts; it is served once it stands turned and ready.
void IndependentOrderLoader::OnConsumerEnter(Consumer& consumer) {
    if (!Holds(_queue->Consumers(), consumer) || !Admit(consumer)) {
        return;
    }
    Welcome(consumer);
    if (!_traders.empty()) {
        HookReadiness(consumer);
    }
}

void IndependentOrderLoader::Welcome(Consumer& consumer) {
    consumer.StartQuest(consumer.Orders(), *MoneyStorage());
}

// A customer still turning when the trader came starts the service when it stands ready.
void IndependentOrderLoader::OnTraderEnter(ITrader& trader) {
    if (!Holds(_traders, trader)) {
        _traders.push_back(&trader);
    }
    const std::vector<Consumer*>& inside = Consumers();
    for (Consumer* consumer : inside) {
        if (!consumer->IsReady() && !IsServing(*consumer)) {
            HookReadiness(*consumer);
        }
    }
    if (!inside.empty() && !Routine().IsAlive() &&
        std::any_of(inside.begin(), inside.end(), [](const Consumer* c) { return c->IsReady(); })) {
        Routine().Start();
    }
}

void IndependentOrderLoader::OnTraderExit(ITrader& trader) {
    std::erase(_traders, &trader);
    if (_traders.empty()) {
        Routine().Stop();
    }
}

void IndependentOrderLoader::OnTriggerExit(engine::Collider& other) {
    if (auto* trader = other.GetComponent<ITrader>()) {
        OnTraderExit(*trader);
    } else if (auto* consumer = other.GetComponent<Consumer>(); consumer && Release(*consumer)) {
        consumer->PrepareForTradeEvent.Unsubscribe(this, &IndependentOrderLoader::StartTrade);
        std::erase(_serving, consumer);
    }
}

bool IndependentOrderLoader::IsServing(const Consumer& consumer) const {
    return Holds(_serving, consumer);
}

void IndependentOrderLoader::Finish(Consumer& consumer) {
    std::erase(_serving, &consumer);
    Release(consumer);
    InvokeCompleteQuestEvent();
}

// A restart (the next customer standing ready, a trader coming back) takes a new snapshot: a
// customer whose goods are all in its box, or who took its box up already, is only counted as served
// and never handed to twice; one not yet standing ready waits for its own readiness.
engine::Routine IndependentOrderLoader::Trade() {
    std::vector<Consumer*> snapshot = Consumers();
    for (Consumer* consumer : snapshot) {
        if (!IsInside(*consumer)) {
            continue;
        }
        ConsumerGatherer& carrier = consumer->Gatherer();
        bool handedOver = carrier.Stack().IsEmpty() || !consumer->IsReady();
        if (IsServing(*consumer) && handedOver) {
            Finish(*consumer);
            continue;
        }
        if (handedOver) {
            continue;
        }
        consumer->PrepareForTradeEvent.Unsubscribe(this, &IndependentOrderLoader::StartTrade);
        if (consumer->Orders().empty()) {
            co_return;
        }
        // From here the bubble counts the goods going into the box.
        for (Order* line : consumer->Orders()) {
            line->SetCurrentCount(0);
        }
        if (!IsServing(*consumer)) {
            _serving.push_back(consumer);
            consumer->CompletedQuestEvent.Subscribe(_queue, &ConsumersQueue::CompleteQuest);
        }
        co_await HandOver(*consumer);
        Finish(*consumer);
    }
}

engine::Routine IndependentOrderLoader::HandOver(Consumer& consumer) {
    ConsumerGatherer& carrier = consumer.Gatherer();
    while (!carrier.Stack().IsEmpty()) {
        BaseCarriedObject* item = carrier.PutEndObject();
        if (!item) {
            co_return;
        }
        consumer.AddConsumable(*item);
        co_await Waiter();
    }
}
