/*
 * Keeps one reusable car in circulation. Generate places it, marks it active and starts its path;
 * OnPathFinished clears the mark and puts the car away, and until then further attempts do
 * nothing. The cool-down is shared with the base tick: RecalculateSpawnDelay changes it for the
 * first wait, and Generate restores `_mainDelay`.
 */
#include "game/customers/CarConsumerGenerator.h"

#include "engine/core/Engine.h"
#include "game/customers/CarConsumer.h"
#include "game/goods/movement/MoveTo.h"

#include <algorithm>

std::uint64_t CarConsumerGenerator::ObserveActive(std::function<void(const bool&)> listener) {
    // Called before the move below, which gives the function away.
    listener(_isActive.Value());
    return _isActive.ChangedEvent.Subscribe(std::move(listener));
}

std::optional<FieldFault> CarConsumerGenerator::Validate() const {
    return FirstEmpty({{"_car", _car}, {"_carConsumer", _carConsumer}, {"_moveTo", _moveTo}});
}

void CarConsumerGenerator::Awake() {
    if (auto fault = Validate()) {
        ThrowFieldFault(*this, *fault);
    }
    // Saved before RecalculateSpawnDelay overwrites the cool-down. With a main delay of 60 and an
    // additional one of 30, the first wait is 90 and later ones are 60.
    _mainDelay = SpawnCooldown();
    BaseConsumerGenerator::Awake();
    _moveTo->FinishPathEvent.Subscribe(this, &CarConsumerGenerator::OnPathFinished);
}

void CarConsumerGenerator::OnDestroy() {
    _moveTo->FinishPathEvent.Unsubscribe(this, &CarConsumerGenerator::OnPathFinished);
}

void CarConsumerGenerator::Generate() {
    if (IsActive()) {
        return;
    }
    SetSpawnCooldown(_mainDelay);
    if (std::find(Consumers().begin(), Consumers().end(), _carConsumer) == Consumers().end()) {
        LiveConsumers().push_back(_carConsumer);
    }
    if (StartPos()) {
        _car->GetTransform().SetPosition(StartPos()->Position());
    }
    _car->SetActive(true);
    // Listeners hear the change with the car placed and switched on, but not yet told to move.
    _isActive.SetValue(true);
    _moveTo->StartMove();
}

// The car drives on along its own path: no exit walk.
void CarConsumerGenerator::CompleteQuest(Consumer& consumer) {
    std::erase(LiveConsumers(), &consumer);
}

void CarConsumerGenerator::RecalculateSpawnDelay() {
    engine::Preferences& prefs = GetEngine().Prefs();
    // A missing entry reads as 1, so it counts as the first car.
    if (prefs.GetInt(FIRST_CAR_KEY, 1) == 1) {
        prefs.SetInt(FIRST_CAR_KEY, 0);
        SetSpawnCooldown(_startDelay);
    } else {
        SetSpawnCooldown(_mainDelay + _additionalDelay);
    }
}

// A car timed out is still listed: it leaves the list here as well.
void CarConsumerGenerator::OnPathFinished() {
    Restart();
    std::erase(LiveConsumers(), _carConsumer);
    _carConsumer->Despawn();
}
