#include "game/customers/ThiefSpawner.h"

#include "engine/core/Engine.h"
#include "game/customers/Thief.h"
#include "game/foundation/Camera/DirectCamera.h"
#include "game/foundation/Camera/FollowCamera.h"
#include "game/goods/gatherers/AssistantGatherer.h"
#include "game/goods/movement/NPCMover.h"
#include "game/goods/movement/Player.h"
#include "game/goods/storages/MoneyStorage.h"

#include <algorithm>

std::vector<MoneyStorage*> ThiefSpawner::Candidates() const {
    std::vector<MoneyStorage*> candidates;
    const float minDistance = _distanceBetweenPlayerAndStorages;
    for (MoneyStorage* pile : _storages) {
        const engine::Vector3 apart = pile->GetTransform().Position() - _player->Position();
        if (pile->Count() >= _minimalMoneyCountForSpawn &&
            apart.SqrMagnitude() >= minDistance * minDistance) {
            candidates.push_back(pile);
        }
    }
    return candidates;
}

float ThiefSpawner::Period() const {
    return _spawnTimer ? _spawnTimer->Period() : _durationBetweenSpawn;
}

std::optional<FieldFault> ThiefSpawner::Validate() const {
    if (auto fault = FirstEmpty({{"_thief", _thief}, {"_player", _player}})) {
        return fault;
    }
    if (!(_durationBetweenSpawn > 0)) {
        return FieldFault{"_durationBetweenSpawn", "must be above 0"};
    }
    return PilesFault();
}

std::optional<FieldFault> ThiefSpawner::PilesFault() const {
    if (_storages.empty()) {
        return FieldFault{"_storages", "is empty: the thief would have no pile to raid"};
    }
    if (_loadPoints.size() != _storages.size()) {
        return FieldFault{"_loadPoints", "needs one point per pile of _storages, in the same order"};
    }
    for (std::size_t i = 0; i < _storages.size(); ++i) {
        if (!_storages[i]) {
            return FieldFault{"_storages", "holds an empty entry"};
        }
        if (!_loadPoints[i]) {
            return FieldFault{"_loadPoints", "holds an empty entry"};
        }
        if (_storages[i]->UsagePositions().empty() || !_storages[i]->UsagePositions().front()) {
            return FieldFault{"_storages", "the pile on " + _storages[i]->GetGameObject().Name() +
                                               " has no usage position for the thief to stand at"};
        }
    }
    return std::nullopt;
}

// The player may announce its first target before this creation step: the timer is then already
// there, postponed.
void ThiefSpawner::EnsureTimer() {
    if (!_spawnTimer) {
        _spawnTimer = std::make_unique<RaidTimer>(
            this, [this] { OnRaidTimer(); }, _durationBetweenSpawn, _probabilityToSpawn);
    }
}

void ThiefSpawner::Awake() {
    if (auto fault = Validate()) {
        ThrowFieldFault(*this, *fault);
    }
    EnsureTimer();
    _delayShowPlayerTimer = std::make_unique<CoroutineWrapper::Timer>(
        this, [this] { ShowPlayerWithDelay(); }, _showPlayerDelay);
    _thief->Gatherer().SetConsumableType(ConsumableType::Money);
    _thief->DespawnEvent.Subscribe(_player, &Player::DisableCatcherMode);
    _thief->DropStealedEvent.Subscribe(this, &ThiefSpawner::ShowThief);
    _nextTarget = &GetTransform();
}

void ThiefSpawner::Start() {
    for (const MoneyStorage* pile : _storages) {
        _thief->Gatherer().AddStorage(*pile);
    }
    _spawnTimer->Start();
}

void ThiefSpawner::OnDestroy() {
    if (!_thief || !_player) {
        return;
    }
    _thief->DespawnEvent.Unsubscribe(_player, &Player::DisableCatcherMode);
    _thief->DropStealedEvent.Unsubscribe(this, &ThiefSpawner::ShowThief);
    if (_directCamera) {
        _directCamera->AchieveTargetEvent.Unsubscribe(this, &ThiefSpawner::ShowPlayer);
    }
}

// One timer serves both periods, so a postponement never leaves a second raid timer running.
void ThiefSpawner::RecalculateSpawnTimeWithAdditional() {
    GetEngine().GetLog().Info("recalcuate thief");
    EnsureTimer();
    _spawnTimer->Stop();
    _postponed = true;
    _spawnTimer->SetPeriod(_durationBetweenSpawn + _additionalSpawnDelay);
    _spawnTimer->Start();
}

// The timer starts its next period when this returns: after a postponed raid, a normal one.
void ThiefSpawner::OnRaidTimer() {
    if (_postponed) {
        _postponed = false;
        _spawnTimer->SetPeriod(_durationBetweenSpawn);
    }
    Spawn();
}

// The last candidate is never drawn when there are two or more: the draw excludes the end of its
// range, as the raids always did.
void ThiefSpawner::Spawn() {
    engine::Log& log = GetEngine().GetLog();
    if (!_player->AvailableForCameraMove() || _thief->InProcess()) {
        log.Info("create thief fail");
        return;
    }
    log.Info("create thief");
    const std::vector<MoneyStorage*> candidates = Candidates();
    if (candidates.empty()) {
        return;
    }
    log.Info("suc create thief");
    const int last = static_cast<int>(candidates.size()) - 1;
    MoneyStorage* pile = candidates[static_cast<std::size_t>(GetEngine().GetRandom().Range(0, last))];
    const auto index =
        static_cast<std::size_t>(std::find(_storages.begin(), _storages.end(), pile) - _storages.begin());
    const engine::Vector3 at = _loadPoints[index]->Position();
    engine::NavMeshAgent* agent = _thief->Mover().Agent();
    if (!agent || !agent->Warp(at)) {
        _thief->GetTransform().SetPosition(at);
    }
    _thief->GetGameObject().SetActive(true);
    _thief->Steal(*pile);
    MoveCamera(true);
    ThiefSpawnedEvent();
}

// The arrival listener goes on before the flight is asked for: only those present then hear a
// one-target flight arrive. Without a fly-over camera the player gets control back at once.
void ThiefSpawner::MoveCamera(bool withShowPlayer) {
    if (_followCamera) {
        _followCamera->SetEnabled(false);
    }
    _player->Mover().Disable();
    if (!_directCamera) {
        if (withShowPlayer) {
            ShowPlayer();
        }
        return;
    }
    _directCamera->SetEnabled(true);
    if (withShowPlayer) {
        _directCamera->AchieveTargetEvent.Subscribe(this, &ThiefSpawner::ShowPlayer);
    }
    _directCamera->AddTarget(&_thief->GetTransform(), true);
}

void ThiefSpawner::ShowPlayer() {
    if (_directCamera) {
        _directCamera->AchieveTargetEvent.Unsubscribe(this, &ThiefSpawner::ShowPlayer);
    }
    _delayShowPlayerTimer->Start();
}

// A thief gone before the show ended leaves nobody to hunt.
void ThiefSpawner::ShowPlayerWithDelay() {
    _player->Mover().Enable();
    if (_thief->InProcess()) {
        _player->TurnCatchMode(true);
    }
}

void ThiefSpawner::ShowThief() {
    MoveCamera(false);
}
