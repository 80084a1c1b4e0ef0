#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "game/foundation/SceneCheck/SceneRules.h"

#include <optional>
#include <vector>

class Consumer;
class ConsumerGenerator;
class ConsumersQueue;
class TableOrderLoader;

// The seating dispatcher: every customer its spawner creates is sent, after a short delay, to a seat
// of the first table that has one free, in the listed order, or into its own waiting line.
class DistributeSystem : public engine::Component {
  public:
    const std::vector<TableOrderLoader*>& Tables() const { return _tables; }
    const std::vector<TableOrderLoader*>& AvailableTables() const { return _availableTables; }
    ConsumersQueue& Queue() const { return *_queue; }

    void Constructor(ConsumerGenerator& generator) { _consumerGenerator = &generator; }
    // A dispatcher without tables or a waiting line, or without a spawner, would seat nobody.
    std::optional<FieldFault> Validate() const;
    void Awake() override;
    void Start() override;
    void WaitDistribute(Consumer& consumer);
    void Distribute(Consumer& consumer);

    template <class B> static void Describe(B& t) {
        t.Field("_tables", &DistributeSystem::_tables)
            .Field("_queue", &DistributeSystem::_queue)
            .Field("_distributeDelay", &DistributeSystem::_distributeDelay)
            .Within(0)
            .Inject(&DistributeSystem::Constructor);
    }

  private:
    engine::Routine DistributeLater(Consumer* consumer);
    TableOrderLoader* FirstAvailable() const;
    void SendConsumerToTable(Consumer& consumer, TableOrderLoader& table);
    void OnCompleted(TableOrderLoader& table);

    std::vector<TableOrderLoader*> _tables;
    ConsumersQueue* _queue = nullptr;
    float _distributeDelay = 0;
    std::vector<TableOrderLoader*> _availableTables;
    ConsumerGenerator* _consumerGenerator = nullptr;
};
