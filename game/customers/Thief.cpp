#include "game/customers/Thief.h"

#include "engine/core/Engine.h"
#include "game/goods/gatherers/AssistantGatherer.h"
#include "game/goods/movement/NPCMover.h"
#include "game/goods/storages/BaseStorage.h"
#include "game/progression/RewardSpawner.h"

int Thief::ShareOf(int count) const {
    return static_cast<int>(_stealPercentage * static_cast<float>(count));
}

std::optional<FieldFault> Thief::Validate() const {
    if (auto fault = FirstEmpty({{"_mover", _mover}, {"_gatherer", _gatherer}})) {
        return fault;
    }
    if (_escapePoints.empty()) {
        return FieldFault{"_escapePoints", "is empty: the thief would have nowhere to run to"};
    }
    for (const engine::Transform* point : _escapePoints) {
        if (!point) {
            return FieldFault{"_escapePoints", "holds an empty entry"};
        }
    }
    return std::nullopt;
}

void Thief::Awake() {
    if (auto fault = Validate()) {
        ThrowFieldFault(*this, *fault);
    }
    _gatherer->SetConsumableType(ConsumableType::Money);
    _runTimer = std::make_unique<CoroutineWrapper::Timer>(
        this, [this] { Run(); }, _runDelay);
    _despawnTimer = std::make_unique<CoroutineWrapper::Timer>(
        this, [this] { Despawn(); }, _despawnCooldown);
}

void Thief::OnDestroy() {
    Unhook();
}

// Arrival is listened for before the walk starts: a thief placed within its stop distance of the
// pile reports it at once.
void Thief::Steal(BaseStorage& storage) {
    ShowFail(false);
    _currentStorage = &storage;
    _fail = false;
    _inProcess = true;
    SetCapacity(0);
    _mover->GoalAchievingEvent.Subscribe(this, &Thief::OnArrived);
    _mover->MoveToTarget(storage.UsagePositions().front());
}

// The share is taken of the coins lying on the pile on arrival. Counted in coins, not units: beyond
// what a pile shows its coins stand for several units each, and a share of the units could be more
// coins than lie there, so the thief would take the whole pile and wait there for ever. The load
// counts as full at that share: the carrier's own count for a full load comes from its scene
// capacity, which may be smaller, and the thief would then take less than its share, or nothing.
void Thief::OnArrived() {
    _mover->GoalAchievingEvent.Unsubscribe(this, &Thief::OnArrived);
    SetCapacity(ShareOf(_currentStorage->GetCount()));
    _gatherer->GatherLastItemEvent.Subscribe(this, &Thief::TryEscape);
    _currentStorage->StartPut();
}

void Thief::TryEscape() {
    _gatherer->GatherLastItemEvent.Unsubscribe(this, &Thief::TryEscape);
    _runTimer->Start();
}

// The last escape point is never drawn when there are two or more: the draw excludes the end of
// its range, as the raids always did.
void Thief::Run() {
    const int last = static_cast<int>(_escapePoints.size()) - 1;
    engine::Transform* point =
        _escapePoints[static_cast<std::size_t>(GetEngine().GetRandom().Range(0, last))];
    _mover->GoalAchievingEvent.Subscribe(this, &Thief::Despawn);
    _mover->MoveToTarget(point);
}

// A thief caught once stays caught: a second touch neither restarts its pause nor shows it again.
void Thief::DropStealed() {
    if (!_inProcess || _fail) {
        return;
    }
    _fail = true;
    Unhook();
    _mover->StopMove();
    ShowFail(true);
    DropStealedEvent();
    _despawnTimer->Start();
}

void Thief::Despawn() {
    if (!_inProcess) {
        return;
    }
    Unhook();
    if (_fail) {
        PayReward();
    }
    _gatherer->Clear();
    SetCapacity(0);
    _inProcess = false;
    _mover->StopMove();
    DespawnEvent();
    GetGameObject().SetActive(false);
}

// A raid may end at any stage: none of its listeners may fire again, or twice in the next raid.
void Thief::Unhook() {
    if (!_mover || !_gatherer) {
        return;
    }
    _mover->GoalAchievingEvent.Unsubscribe(this, &Thief::OnArrived);
    _mover->GoalAchievingEvent.Unsubscribe(this, &Thief::Despawn);
    _gatherer->GatherLastItemEvent.Unsubscribe(this, &Thief::TryEscape);
    if (_runTimer) {
        _runTimer->Stop();
    }
}

// The player gets one coin per coin object the thief holds, whatever each was worth.
void Thief::PayReward() {
    if (!_rewardSpawner) {
        return;
    }
    _rewardSpawner->GetTransform().SetPosition(GetTransform().Position());
    _rewardSpawner->SpawnReward(_gatherer->Stack().Count(), 1);
}

void Thief::SetCapacity(int capacity) {
    _gatherer->Stack().UpgradeCapacity(capacity);
    _gatherer->SetNeededCount(capacity);
}

void Thief::ShowFail(bool failed) {
    if (engine::Animator* animator = _mover->Animator()) {
        animator->SetBool(IS_ROBBER_FAIL, failed);
    }
}
