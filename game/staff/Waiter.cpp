#include "game/staff/Waiter.h"

#include "game/customers/TableOrderLoader.h"
#include "game/goods/gatherers/AssistantGatherer.h"
#include "game/goods/movement/NPCMover.h"
#include "game/goods/objects/BaseCarriedObject.h"

#include <algorithm>

template <class Change> void Waiter::ForEachTableSignal(Change change) {
    for (TableOrderLoader* table : _tables) {
        if (table) {
            change(table->StartQuestEvent);
            change(table->AddConsumableEvent);
            change(table->CompletedQuestEvent);
        }
    }
}

void Waiter::TurnOnEvents() {
    Cashier::TurnOnEvents();
    ForEachTableSignal([this](engine::Event<>& signal) { Hook(signal, this, &BaseWorkerAI::SelectStorage); });
}

void Waiter::TurnOffEvents() {
    Cashier::TurnOffEvents();
    ForEachTableSignal(
        [this](engine::Event<>& signal) { Unhook(signal, this, &BaseWorkerAI::SelectStorage); });
}

void Waiter::FormOrders() {
    _openLines.clear();
    for (TableOrderLoader* table : _tables) {
        if (!table || table->FullOrders().empty() || table->Diners().empty()) {
            continue;
        }
        for (Order* line : table->FullOrders()) {
            if (line->CurrentCount() < line->Count()) {
                _openLines.push_back(line);
            }
        }
    }
}

TableOrderLoader* Waiter::FindTable(const Order& line) const {
    auto table = std::find_if(_tables.begin(), _tables.end(), [&line](const TableOrderLoader* t) {
        return t && std::find(t->FullOrders().begin(), t->FullOrders().end(), &line) != t->FullOrders().end();
    });
    return table == _tables.end() ? nullptr : *table;
}

ConsumableWithPath* Waiter::FindConsumableWithPath(const Order& line, const TableOrderLoader& table) {
    std::vector<ConsumableWithPath>& entries = Entries();
    auto entry = std::find_if(entries.begin(), entries.end(), [&](const ConsumableWithPath& e) {
        return e.GetStorage() == &table.Storage() && e.GetConsumableType() == line.GetConsumableType();
    });
    return entry == entries.end() ? nullptr : &*entry;
}

bool Waiter::NeedsAnyCarried(TableOrderLoader& table) const {
    const std::vector<BaseCarriedObject*>& carried = Gatherer().Stack().ConsumableObjects();
    return std::any_of(carried.begin(), carried.end(), [&table](const BaseCarriedObject* item) {
        return table.Storage().NeedConsumable(item->GetConsumableType(), false);
    });
}

// A fetch that found the machine idle and its output empty leaves the waiter free and listening for
// the machine to start, so the signals are switched off only when it really set out.
void Waiter::Serve(ConsumableWithPath& entry, TableOrderLoader& table) {
    _prevStorage = CurrentStorage();
    SetCurrentStorage(&entry);
    _currentTable = &table;
    SetIsBusy(true);
    FindResource(entry);
    if (IsBusy()) {
        TurnOffEvents();
    }
}

void Waiter::SelectStorage() {
    Unhook(Arrival(), this, &BaseWorkerAI::SelectStorage);
    if (IsBusy() || !Gatherer().Stack().IsEmpty()) {
        return;
    }
    SetCurrentStorage(nullptr);
    FormOrders();
    for (Order* line : _openLines) {
        TableOrderLoader* table = FindTable(*line);
        ConsumableWithPath* entry = table ? FindConsumableWithPath(*line, *table) : nullptr;
        if (entry && table->Storage().NeedConsumable(line->GetConsumableType(), false)) {
            Serve(*entry, *table);
            return;
        }
    }
}

// With the good in hand the waiter walks to the table, where its arrival looks again for a table
// that needs what it carries. It sets out a jump time later, and never within the same frame even
// for a jump time of 0: standing at that table already, it would arrive at once and look again
// without end while the table still takes its goods.
void Waiter::FindResource(ConsumableWithPath& entry) {
    _walkCoroutine.Stop();
    if (!Gatherer().Stack().HasItemOfType(entry.GetConsumableType())) {
        Cashier::FindResource(entry);
        return;
    }
    _walkCoroutine.Start();
}

engine::Routine Waiter::WalkAfterJump() {
    co_await engine::WaitSeconds{Gatherer().JumpTime()};
    WalkToLoadPoint();
}

void Waiter::WalkToLoadPoint() {
    if (const ConsumableWithPath* entry = CurrentStorage()) {
        Hook(Arrival(), this, &BaseWorkerAI::OnPutNotLastItem);
        WalkTo(entry->LoadPoint());
    }
}

void Waiter::OnPutNotLastItem() {
    Unhook(Arrival(), this, &BaseWorkerAI::OnPutNotLastItem);
    if (!CurrentStorage()) {
        return;
    }
    FormOrders();
    const std::vector<BaseCarriedObject*>& carried = Gatherer().Stack().ConsumableObjects();
    ConsumableType good = carried.empty() ? ConsumableType::Null : carried.front()->GetConsumableType();
    for (Order* line : _openLines) {
        if (line->GetConsumableType() != good) {
            continue;
        }
        TableOrderLoader* table = FindTable(*line);
        ConsumableWithPath* entry = table ? FindConsumableWithPath(*line, *table) : nullptr;
        if (entry && NeedsAnyCarried(*table) && table->Storage().NeedConsumable(good, false)) {
            Serve(*entry, *table);
            return;
        }
    }
    GoToTrashcan();
}

void Waiter::GoToTrashcan() {
    Unhook(Arrival(), this, &BaseWorkerAI::GoToTrashcan);
    _walkCoroutine.Stop();
    if (Gatherer().Stack().IsEmpty()) {
        TurnOnEvents();
        return;
    }
    BaseWorkerAI::GoToTrashcan();
}

// The waiter always heads for its wait point once its hands are empty, even when the selection just
// gave it a job: that job's settings stay, and it is taken up at the next signal.
void Waiter::OnPutLastItem() {
    GoingToTrashcan = false;
    TurnOnEvents();
    SetIsBusy(false);
    SelectStorage();
    GoToWaitPoint();
}

// Unlike a shelf-filling cashier, a waiter picks no job on its way back: the table signals wake it.
void Waiter::GoToWaitPoint() {
    _walkCoroutine.Stop();
    BaseWorkerAI::GoToWaitPoint();
}
