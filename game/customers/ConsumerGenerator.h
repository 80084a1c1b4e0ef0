#pragma once

#include "engine/core/Event.h"
#include "game/customers/BaseConsumerGenerator.h"
#include "game/customers/Consumer.h"

#include <cstdint>
#include <utility>
#include <vector>

class BaseTutorialPart;
class Quest;

// Spawns pooled customers at the start point. The scene's quest steps listed in `_partWithChange`
// raise the cap to the value of the same index in `_changeValue` and lengthen the cool-down by
// `_spawnDelayOnPart` per index, so the shop fills up as the player gets on.
class ConsumerGenerator : public BaseConsumerGenerator {
  public:
    engine::Event<Consumer&> SpawnedConsumerEvent;

    Consumer::Factory* Factory() const { return _factory; }
    const std::vector<BaseTutorialPart*>& PartWithChange() const { return _partWithChange; }

    void Constructor(Consumer::Factory& factory) { _factory = &factory; }
    // Also refuses a step listed without its cap.
    std::optional<FieldFault> Validate() const override;
    // Lists every quest step when none is listed.
    void OnValidate();
    void Awake() override;
    void OnDestroy() override;
    void Generate() override;
    // Applies the values of a finished step; a step not listed changes nothing. Also called by a
    // quest that resumes with the step it had finished last.
    void CalibrateSizeOnFinish(BaseTutorialPart& step);

    template <class B> static void Describe(B& t) {
        t.template Base<BaseConsumerGenerator>();
        t.Field("_defaultSpawnCount", &ConsumerGenerator::_defaultSpawnCount)
            .Within(0)
            .Field("_spawnDelayOnPart", &ConsumerGenerator::_spawnDelayOnPart)
            .Field("_quest", &ConsumerGenerator::_quest)
            .Field("_partWithChange", &ConsumerGenerator::_partWithChange)
            .Field("_changeValue", &ConsumerGenerator::_changeValue)
            .Inject(&ConsumerGenerator::Constructor);
    }

  private:
    int _defaultSpawnCount = 5;
    float _spawnDelayOnPart = 0.5f;
    Quest* _quest = nullptr;
    std::vector<BaseTutorialPart*> _partWithChange;
    std::vector<int> _changeValue;
    Consumer::Factory* _factory = nullptr;
    std::vector<std::pair<BaseTutorialPart*, std::uint64_t>> _finishTokens;
    float _mainDelay = 0;
};
