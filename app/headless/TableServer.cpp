/*
 * Picks the next place to walk to for the dining tables, as an errand that either delivers a good
 * or fetches one. The constructor gathers tables, machines and sources once; their state is read
 * afresh on each call. `Next` asks `Serve` first, then on alternate calls looks at the money piles
 * and lets `Supply` work back through `MakerOf` and `SourceOf`. A fetch is finished by calling
 * `Next` again: once the pile holds the good, a delivering branch can match it.
 */
#include "app/headless/TableServer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/customers/Consumer.h"
#include "game/customers/Order.h"
#include "game/customers/TableOrderLoader.h"
#include "game/goods/fabrics/BaseFabric.h"
#include "game/goods/objects/BaseConsumableObject.h"
#include "game/goods/objects/CarriedObjectsStack.h"
#include "game/goods/storages/MoneyStorage.h"
#include "game/goods/storages/Storage.h"
#include "game/goods/storages/TableStorage.h"

#include <algorithm>

namespace {

// Deep enough for a chain of machines feeding machines.
constexpr int CHAIN_DEPTH = 4;

// Callers test for more than zero or clamp, so a line holding more than it asked for lacks
// nothing; 3 asked with 1 there gives 2.
int Missing(const Order& line) {
    return line.Count() - line.CurrentCount();
}

bool Active(const engine::Component& component) {
    return component.GetGameObject().ActiveInHierarchy();
}

} // namespace

// The lists are raw pointers taken once, so the scene's objects must outlive this server, and ones
// added later are not seen.
TableServer::TableServer(engine::Scene& scene) {
    for (const auto& object : scene.Objects()) {
        for (TableOrderLoader* table : object->GetComponents<TableOrderLoader>()) {
            _tables.push_back(table);
        }
        for (BaseFabric* machine : object->GetComponents<BaseFabric>()) {
            _machines.push_back(machine);
        }
        for (BaseConsumableObject* source : object->GetComponents<BaseConsumableObject>()) {
            _sources.push_back(source);
        }
    }
}

// A table waits once every seat holds a diner with its order, and until every line is on its top: a
// carrier that walks in before the table has drawn its order is not counted until it walks in again.
std::vector<TableOrderLoader*> TableServer::Waiting() const {
    std::vector<TableOrderLoader*> waiting;
    for (TableOrderLoader* table : _tables) {
        const std::vector<Order*>& lines = table->FullOrders();
        const std::vector<Consumer*>& diners = table->Diners();
        // `all_of` is true for an empty list, so the size check is what keeps a table with free
        // seats from passing as seated.
        bool seated = diners.size() == table->Storage().UsagePositions().size() &&
                      std::all_of(diners.begin(), diners.end(),
                                  [](const Consumer* diner) { return !diner->Orders().empty(); });
        if (seated && Active(*table) && !table->Storage().IsFull() &&
            std::any_of(lines.begin(), lines.end(), [](const Order* line) { return Missing(*line) > 0; })) {
            waiting.push_back(table);
        }
    }
    return waiting;
}

std::optional<TableServer::Errand> TableServer::Next(const CarriedObjectsStack& pile,
                                                     const std::vector<Storage*>& storages) {
    if (auto errand = Serve(pile, storages)) {
        return errand;
    }
    // Flips only when `Serve` found nothing. It starts true, so the first such call goes on to the
    // work below, the second returns nothing, and so on in turn.
    _tablesTurn = !_tablesTurn;
    if (_tablesTurn) {
        return std::nullopt;
    }
    // Goes over all tables, not just the waiting ones, since money can lie there after the order
    // is done. Inside this loop `pile` is the money storage and hides the carried pile.
    for (TableOrderLoader* table : _tables) {
        MoneyStorage* pile = table->MoneyStorage();
        if (Active(*table) && pile && !pile->IsEmpty() && Active(*pile)) {
            return Errand{pile, ConsumableType::Money, false};
        }
    }
    for (TableOrderLoader* table : Waiting()) {
        for (const Order* line : table->FullOrders()) {
            if (Missing(*line) <= 0) {
                continue;
            }
            if (auto errand = Supply(line->GetConsumableType(), pile, storages, CHAIN_DEPTH)) {
                return errand;
            }
        }
    }
    return std::nullopt;
}

// Diners waiting for a good the pile holds, or one that lies ready in a storage, are served at once.
std::optional<TableServer::Errand> TableServer::Serve(const CarriedObjectsStack& pile,
                                                      const std::vector<Storage*>& storages) const {
    // A first pass over all tables for deliveries: a held good goes to a later table before
    // anything is fetched for an earlier one.
    for (TableOrderLoader* table : Waiting()) {
        for (const Order* line : table->FullOrders()) {
            ConsumableType good = line->GetConsumableType();
            if (Missing(*line) > 0 && pile.GetCountOf(good) > 0) {
                return Errand{&table->Storage(), good, true};
            }
        }
    }
    for (TableOrderLoader* table : Waiting()) {
        for (const Order* line : table->FullOrders()) {
            if (Missing(*line) <= 0) {
                continue;
            }
            for (Storage* storage : storages) {
                if (storage->GetConsumableType() == line->GetConsumableType() && !storage->IsEmpty() &&
                    Active(*storage)) {
                    return Errand{storage, line->GetConsumableType(), false};
                }
            }
        }
    }
    return std::nullopt;
}

// Tries the nearest step first: a filled storage, then a source, then the loaders of a machine
// making the good. For a good made from another, it calls itself for the ingredient, so the errand
// returned may name a different good than the one asked for.
std::optional<TableServer::Errand> TableServer::Supply(ConsumableType good, const CarriedObjectsStack& pile,
                                                       const std::vector<Storage*>& storages,
                                                       int depth) const {
    for (Storage* storage : storages) {
        if (storage->GetConsumableType() == good && !storage->IsEmpty() && Active(*storage)) {
            return Errand{storage, good, false};
        }
    }
    if (BaseConsumableObject* source = SourceOf(good)) {
        return Errand{source, good, false};
    }
    BaseFabric* maker = MakerOf(good);
    // Depth drops by one per machine, from 4 to 0, where only storages and sources still count;
    // this also ends a chain that loops back on itself.
    if (!maker || depth <= 0) {
        return std::nullopt;
    }
    for (const InputStorageInfo& input : maker->InputStorageInfos()) {
        BaseStorage* loader = input.InputStorage();
        if (!loader || loader->IsFull() || !Active(*loader)) {
            continue;
        }
        ConsumableType need = loader->GetConsumableType();
        // What is already carried is delivered before more is fetched, otherwise the loader would
        // never get it.
        if (pile.GetCountOf(need) > 0) {
            return Errand{loader, need, true};
        }
        // An input that cannot be had does not end the search; the next loader is tried.
        if (auto errand = Supply(need, pile, storages, depth - 1)) {
            return errand;
        }
    }
    return std::nullopt;
}

// A built machine whose output takes `good` and has room left.
BaseFabric* TableServer::MakerOf(ConsumableType good) const {
    for (BaseFabric* machine : _machines) {
        const BaseStorage* output = machine->OutputStorage();
        if (Active(*machine) && output && output->GetConsumableType() == good && !output->IsFull()) {
            return machine;
        }
    }
    return nullptr;
}

BaseConsumableObject* TableServer::SourceOf(ConsumableType good) const {
    for (BaseConsumableObject* source : _sources) {
        if (source->GetConsumableType() == good && Active(*source)) {
            return source;
        }
    }
    return nullptr;
}

int TableServer::Wanted(ConsumableType good) const {
    int wanted = 0;
    for (const TableOrderLoader* table : Waiting()) {
        for (const Order* line : table->FullOrders()) {
            // Clamped per line, so a surplus on one line cannot hide what another lacks: 2 and -1
            // give 2, not 1.
            wanted += line->GetConsumableType() == good ? std::max(Missing(*line), 0) : 0;
        }
    }
    return wanted;
}
