#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "game/customers/SpawnDraws.h"
#include "game/foundation/CoroutineWrapper/CoroutineObject.h"
#include "game/foundation/SceneCheck/SceneRules.h"

#include <memory>
#include <optional>
#include <vector>

class Consumer;

// A customer spawner: once started it ticks every `_deltaTime` seconds and makes a spawn attempt on
// the first tick at which the time since the last attempt exceeds the cool-down. Finished customers
// walk to an exit and go back to their pool on arrival.
class BaseConsumerGenerator : public engine::Component {
  public:
    engine::Transform* StartPos() const { return _startPos; }
    void SetStartPos(engine::Transform* position) { _startPos = position; }
    float Probability() const { return _probability; }
    const std::vector<Consumer*>& Consumers() const { return _consumers; }
    const std::vector<engine::Transform*>& AvailableTradingPoses() const { return _availableTradingPoses; }
    const std::vector<engine::Transform*>& EndPoses() const { return _endPoses; }
    CoroutineWrapper::CoroutineObject& SpawnCoroutine() { return _spawnCoroutine; }
    float SpawnCooldown() const { return _spawnCooldown; }
    // A negative cool-down would make the tick attempt without end: it counts as none.
    void SetSpawnCooldown(float seconds) { _spawnCooldown = seconds < 0 ? 0 : seconds; }
    int MaxCount() const { return _maxCount; }
    // The cap only grows: a smaller value is ignored.
    void SetMaxCount(int count) { _maxCount = count > _maxCount ? count : _maxCount; }
    // Replaces the engine's random draws, for a scene that replays fixed ones.
    void SetDraws(SpawnDraws& draws) { _draws = &draws; }

    // A spawner without an exit could never let its customers go, so a scene holding one fails.
    virtual std::optional<FieldFault> Validate() const;
    void Awake() override;
    // Restarts the tick from a count of 0; nothing starts on an inactive object.
    void StartSpawn();
    // One spawn attempt.
    virtual void Generate() = 0;
    // The customer is done: it leaves through an exit and no longer counts toward the cap.
    virtual void CompleteQuest(Consumer& consumer);
    virtual void RecalculateSpawnDelay() {}

    template <class B> static void Describe(B& t) {
        t.Field("_startPos", &BaseConsumerGenerator::_startPos)
            .Field("_tradingPoses", &BaseConsumerGenerator::_tradingPoses)
            .Field("_queuePoses", &BaseConsumerGenerator::_queuePoses)
            .Field("_endPoses", &BaseConsumerGenerator::_endPoses)
            .Field("_probability", &BaseConsumerGenerator::_probability)
            .Within(0, 1)
            .Field("_spawnCooldown", &BaseConsumerGenerator::_spawnCooldown)
            .Field("_deltaTime", &BaseConsumerGenerator::_deltaTime)
            .Field("_maxCount", &BaseConsumerGenerator::_maxCount)
            .Within(0);
    }

  protected:
    std::vector<Consumer*>& LiveConsumers() { return _consumers; }
    SpawnDraws& Draws() { return *_draws; }

  private:
    engine::Routine Tick();

    engine::Transform* _startPos = nullptr;
    std::vector<engine::Transform*> _tradingPoses;
    std::vector<engine::Transform*> _queuePoses;
    std::vector<engine::Transform*> _endPoses;
    float _probability = 0;
    float _spawnCooldown = 0;
    float _deltaTime = 1;
    int _maxCount = 0;
    std::vector<Consumer*> _consumers;
    std::vector<engine::Transform*> _availableTradingPoses;
    float _currentTime = 0;
    CoroutineWrapper::CoroutineObject _spawnCoroutine{this, [this] { return Tick(); }};
    std::unique_ptr<SpawnDraws> _ownDraws;
    SpawnDraws* _draws = nullptr;
};
