#include "game/customers/ConsumerGenerator.h"

#include "game/goods/NPCMover.h"
#include "game/progression/IQuest.h"

#include <algorithm>

std::optional<FieldFault> ConsumerGenerator::Validate() const {
    if (_changeValue.size() < _partWithChange.size()) {
        return FieldFault{"_changeValue", "gives fewer caps than _partWithChange lists steps"};
    }
    return BaseConsumerGenerator::Validate();
}

void ConsumerGenerator::OnValidate() {
    if (_partWithChange.empty() && _quest) {
        _partWithChange = _quest->Steps();
    }
}

void ConsumerGenerator::Awake() {
    OnValidate();
    BaseConsumerGenerator::Awake();
    _mainDelay = SpawnCooldown();
    if (!_quest) {
        return;
    }
    for (IQuestStep* step : _quest->Steps()) {
        step->FinishEvent().Subscribe(this, &ConsumerGenerator::CalibrateSizeOnFinish);
    }
    if (_quest->Progress() >= 1 && !_quest->Steps().empty()) {
        CalibrateSizeOnFinish(*_quest->Steps().back());
    }
    if (_partWithChange.empty()) {
        SetMaxCount(_defaultSpawnCount);
    }
}

void ConsumerGenerator::OnDestroy() {
    if (_quest) {
        for (IQuestStep* step : _quest->Steps()) {
            step->FinishEvent().Unsubscribe(this, &ConsumerGenerator::CalibrateSizeOnFinish);
        }
    }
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
    LiveConsumers().push_back(&consumer);
    SpawnedConsumerEvent(consumer);
}

void ConsumerGenerator::CalibrateSizeOnFinish(IQuestStep& step) {
    auto listed = std::find(_partWithChange.begin(), _partWithChange.end(), &step);
    if (listed == _partWithChange.end()) {
        return;
    }
    auto index = static_cast<std::size_t>(listed - _partWithChange.begin());
    if (index < _changeValue.size()) {
        SetMaxCount(_changeValue[index]);
    }
    SetSpawnCooldown(_mainDelay + _spawnDelayOnPart * static_cast<float>(index));
}
