/*
 * Paces calls to Generate with a cooldown timer and walks consumers who complete their quest to an
 * exit, where they despawn. Awake has to run before CompleteQuest, which picks the exit through
 * the _draws pointer set there.
 */
#include "game/customers/BaseConsumerGenerator.h"

#include "engine/core/Engine.h"
#include "game/customers/Consumer.h"
#include "game/goods/movement/NPCMover.h"

#include <algorithm>

std::optional<FieldFault> BaseConsumerGenerator::Validate() const {
    if (_endPoses.empty()) {
        return FieldFault{"_endPoses", "lists no exit for finished customers to leave through"};
    }
    return std::nullopt;
}

void BaseConsumerGenerator::Awake() {
    SetSpawnCooldown(_spawnCooldown);
    _availableTradingPoses = _tradingPoses;
    _ownDraws = std::make_unique<SpawnDraws>(GetEngine().GetRandom());
    // A source assigned before Awake is kept; _ownDraws is only the fallback.
    if (!_draws) {
        _draws = _ownDraws.get();
    }
}

void BaseConsumerGenerator::StartSpawn() {
    _spawnCoroutine.Start();
}

engine::Routine BaseConsumerGenerator::Tick() {
    _currentTime = 0;
    while (true) {
        // The comparison is strict: with a cooldown of 1 and a step of 0.5, Generate runs after
        // 1.5 seconds, not 1.
        if (_currentTime > _spawnCooldown) {
            Generate();
            _currentTime = 0;
        }
        co_await engine::WaitSeconds{_deltaTime};
        _currentTime += _deltaTime;
    }
}

// The last listed exit is never drawn when there are several: scenes list a repeated exit last.
void BaseConsumerGenerator::CompleteQuest(Consumer& consumer) {
    consumer.CompletedQuestEvent.Unsubscribe(this, &BaseConsumerGenerator::CompleteQuest);
    if (!_endPoses.empty()) {
        int count = static_cast<int>(_endPoses.size());
        NPCMover& mover = consumer.Mover();
        // Clamping keeps the index valid whatever Exit returns: with three exits, 3 becomes 2.
        mover.SetTarget(_endPoses[static_cast<std::size_t>(std::clamp(_draws->Exit(count), 0, count - 1))]);
        mover.GoalAchievingEvent.Subscribe(&consumer, &Consumer::Despawn);
        mover.MoveToTarget();
    }
    std::erase(_consumers, &consumer);
}
