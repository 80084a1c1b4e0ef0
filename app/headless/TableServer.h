#pragma once

#include "game/goods/objects/ConsumableType.h"

#include <optional>
#include <vector>

namespace engine {
class Component;
class Scene;
} // namespace engine
class BaseConsumableObject;
class BaseFabric;
class CarriedObjectsStack;
class Storage;
class TableOrderLoader;

// The player bot's waiting on the dining tables of a level: a table whose diners sit with an order
// still short of goods gets them, carried in from the storage that holds them (a machine's output).
// While none holds any, the bot works the chain of machines behind the good: it brings a loader of
// the machine making it what the loader lacks, fetched from a source or another machine's output. The
// bot empties the pile the diners pay into first. Bringing a good the pile holds, or one lying ready,
// comes at once; working the chain is offered at every other choice, so that the coins and the shop
// keep their turn.
class TableServer {
  public:
    // Where to go for a table: a place to bring `good` to, or one to fetch it from.
    struct Errand {
        engine::Component* place;
        ConsumableType good;
        bool deliver;
    };

    explicit TableServer(engine::Scene& scene);

    // The errand for the first table waiting for something, given what the pile holds and the
    // storages of the scene; none while no table waits, nothing it wants can be had, or it is not
    // the tables' turn.
    std::optional<Errand> Next(const CarriedObjectsStack& pile, const std::vector<Storage*>& storages);
    // How many more of `good` the waiting tables take.
    int Wanted(ConsumableType good) const;

  private:
    std::vector<TableOrderLoader*> Waiting() const;
    std::optional<Errand> Serve(const CarriedObjectsStack& pile, const std::vector<Storage*>& storages) const;
    // The errand that brings `good` nearer, through at most `depth` machines.
    std::optional<Errand> Supply(ConsumableType good, const CarriedObjectsStack& pile,
                                 const std::vector<Storage*>& storages, int depth) const;
    BaseFabric* MakerOf(ConsumableType good) const;
    BaseConsumableObject* SourceOf(ConsumableType good) const;

    std::vector<TableOrderLoader*> _tables;
    std::vector<BaseFabric*> _machines;
    std::vector<BaseConsumableObject*> _sources;
    bool _tablesTurn = true;
};
