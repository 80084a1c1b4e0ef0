/*
 * A spawned customer waits out the delay in a routine and then reaches Distribute, which seats or
 * queues it. The working list of tables starts as a copy of the configured one: a table drops out
 * when it fills and returns on its completion event. The waiting line is drained from Distribute,
 * after a newcomer has been seated.
 */
#include "game/customers/DistributeSystem.h"

#include "game/customers/ConsumerGenerator.h"
#include "game/customers/ConsumersQueue.h"
#include "game/customers/TableOrderLoader.h"
#include "game/goods/movement/NPCMover.h"

#include <algorithm>

std::optional<FieldFault> DistributeSystem::Validate() const {
    if (_tables.empty() || std::find(_tables.begin(), _tables.end(), nullptr) != _tables.end()) {
        return FieldFault{"_tables", "must list tables and no empty entry"};
    }
    if (!_queue) {
        return FieldFault{"_queue", "is empty: customers finding no table would have nowhere to wait"};
    }
    if (!_consumerGenerator) {
        return FieldFault{"_consumerGenerator", "is not bound: nobody would come to the tables"};
    }
    return std::nullopt;
}

void DistributeSystem::Awake() {
    // The pointers checked here are dereferenced without a test in the methods below, so this has
    // to come first.
    if (auto fault = Validate()) {
        ThrowFieldFault(*this, *fault);
    }
    _availableTables = _tables;
    for (TableOrderLoader* table : _tables) {
        // The event carries no argument, so the lambda captures which table completed.
        table->CompletedQuestEvent.Subscribe([this, table] { OnCompleted(*table); });
    }
}

void DistributeSystem::Start() {
    // Subscribed before spawning starts, so that the first customer is not missed.
    _consumerGenerator->SpawnedConsumerEvent.Subscribe(this, &DistributeSystem::WaitDistribute);
    _consumerGenerator->StartSpawn();
}

void DistributeSystem::WaitDistribute(Consumer& consumer) {
    StartRoutine(DistributeLater(&consumer));
}

engine::Routine DistributeSystem::DistributeLater(Consumer* consumer) {
    co_await engine::WaitSeconds{_distributeDelay};
    Distribute(*consumer);
}

// Being listed is not enough: the table is asked again whether it is available, and null means
// that none is.
TableOrderLoader* DistributeSystem::FirstAvailable() const {
    auto table = std::find_if(_availableTables.begin(), _availableTables.end(),
                              [](const TableOrderLoader* t) { return t->IsAvailable(); });
    return table == _availableTables.end() ? nullptr : *table;
}

// Customers already waiting follow the newcomer to whatever seats are left.
void DistributeSystem::Distribute(Consumer& consumer) {
    TableOrderLoader* table = FirstAvailable();
    if (!table) {
        _queue->Add(consumer);
        return;
    }
    SendConsumerToTable(consumer, *table);
    // With two free seats and three customers waiting, the newcomer takes one seat, the head of
    // the line the other, and two keep waiting. Testing for an empty line first means GetConsumer
    // has someone to return.
    while (!_queue->IsEmpty() && (table = FirstAvailable())) {
        SendConsumerToTable(*_queue->GetConsumer(), *table);
    }
}

void DistributeSystem::SendConsumerToTable(Consumer& consumer, TableOrderLoader& table) {
    engine::Transform* seat = table.Storage().GetPosition();
    table.AddConsumer(consumer);
    if (table.IsVip()) {
        consumer.ConvertToVipConsumer();
    }
    consumer.Mover().MoveToTarget(seat);
    // Asked after AddConsumer, so the table leaves the list as soon as this customer fills it; one
    // with seats left stays for the next search.
    if (!table.IsAvailable()) {
        std::erase(_availableTables, &table);
    }
}

void DistributeSystem::OnCompleted(TableOrderLoader& table) {
    // A table that did not fill up is still listed, and the search avoids a second entry. A
    // returning table goes to the back, so after the first refill the search order can differ from
    // the configured one.
    if (std::find(_availableTables.begin(), _availableTables.end(), &table) == _availableTables.end()) {
        _availableTables.push_back(&table);
    }
}
