/*
 * Spawns are gated by the live count, a cap and a chance draw, while quest progress drives the cap
 * and the cool-down. Awake hooks the finish event of the quest's steps and replays the last step
 * when progress has already reached 1. Later finishes go through CalibrateSizeOnFinish.
 */
#include "game/customers/ConsumerGenerator.h"

#include "game/goods/movement/NPCMover.h"
#include "game/progression/quests/BaseTutorialPart.h"
#include "game/progression/quests/Quest.h"

#include <algorithm>

std::optional<FieldFault> ConsumerGenerator::Validate() const {
    if (_changeValue.size() < _partWithChange.size()) {
        return FieldFault{"_changeValue", "gives fewer caps than _partWithChange lists steps"};
    }
    return BaseConsumerGenerator::Validate();
}

void ConsumerGenerator::OnValidate() {
    if (_partWithChange.empty() && _quest) {
        _partWithChange = _quest->TutorialParts();
    }
}

void ConsumerGenerator::Awake() {
    OnValidate();
    BaseConsumerGenerator::Awake();
    // Read before a step can change the cool-down: CalibrateSizeOnFinish computes from this base,
    // so replaying a step does not add its delay twice.
    _mainDelay = SpawnCooldown();
    if (!_quest) {
        return;
    }
    // The finish event carries the step after the finished one; the finished one is bound here.
    for (BaseTutorialPart* step : _quest->TutorialParts()) {
        std::uint64_t token = step->FinishTutorPartEvent.Subscribe(
            [this, step](BaseTutorialPart*) { CalibrateSizeOnFinish(*step); });
        _finishTokens.emplace_back(step, token);
    }
    _quest->LoadPartModels();
    if (_quest->Progress() >= 1 && !_quest->TutorialParts().empty()) {
        CalibrateSizeOnFinish(*_quest->TutorialParts().back());
    }
    // Still empty after OnValidate means the quest itself has no steps, so no finish could set the
    // cap.
    if (_partWithChange.empty()) {
        SetMaxCount(_defaultSpawnCount);
    }
}

void ConsumerGenerator::OnDestroy() {
    // The handlers are lambdas, so the stored tokens are what identifies them; left subscribed,
    // they would call into a destroyed generator.
    for (auto& entry : _finishTokens) {
        entry.first->FinishTutorPartEvent.Unsubscribe(entry.second);
    }
    _finishTokens.clear();
}

void ConsumerGenerator::Generate() {
    if (static_cast<int>(Consumers().size()) >= MaxCount() || Draws().Chance() > Probability() || !_factory) {
        return;
    }
    Consumer& consumer = _factory->Create();
    consumer.CompletedQuestEvent.Subscribe<BaseConsumerGenerator>(this,
                                                                  &BaseConsumerGenerator::CompleteQuest);
    // The customer may already have set out for its first shelf: the warp keeps that walk.
    if (engine::NavMeshAgent* agent = consumer.Mover().Agent(); agent && StartPos()) {
        agent->Warp(StartPos()->Position());
    } else if (StartPos()) {
        consumer.GetTransform().SetPosition(StartPos()->Position());
    }
    // Listed before the event is raised, so its handlers already find the customer among the live
    // ones.
    LiveConsumers().push_back(&consumer);
    SpawnedConsumerEvent(consumer);
}

void ConsumerGenerator::CalibrateSizeOnFinish(BaseTutorialPart& step) {
    auto listed = std::find(_partWithChange.begin(), _partWithChange.end(), &step);
    if (listed == _partWithChange.end()) {
        return;
    }
    auto index = static_cast<std::size_t>(listed - _partWithChange.begin());
    // A list filled from the quest can outnumber the caps; a step beyond them keeps the current
    // cap but still sets the cool-down.
    if (index < _changeValue.size()) {
        SetMaxCount(_changeValue[index]);
    }
    // With a base of 2 and 0.5 per index, the step at index 3 gives 2 + 0.5 * 3 = 3.5.
    SetSpawnCooldown(_mainDelay + _spawnDelayOnPart * static_cast<float>(index));
}
