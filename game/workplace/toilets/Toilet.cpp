/*
 * Runs a toilet's visits and its closing and reopening around paper. A visit passes from
 * `VisitToilet` through the door and seat arrivals to the visit timer, whose end calls `Exit`. The
 * last allowed visit leads to `Block`, and a paper pushed into a holder then leads to `Activate`.
 * `_visitor` is shared by all steps of a visit, so one visit must end before the next begins.
 */
#include "game/workplace/toilets/Toilet.h"

#include "engine/core/GameObject.h"
#include "game/foundation/Animations/OpenDoorAnimation.h"
#include "game/foundation/SaveSystem/Saver.h"
#include "game/goods/movement/BaseMover.h"
#include "game/goods/storages/ResourceLoader.h"

#include <algorithm>
#include <string>

namespace Tessary::Toilet {

namespace {
constexpr const char* SAVE_SUFFIX = "Workplace";
}

bool Toilet::IsAvailable() const {
    return _toiletData._visitedCount < _countForUse && _toiletData._isActivated && !_isBlocked;
}

void Toilet::Awake() {
    // An object with instance id 42 saves under "42Workplace".
    _savePath = std::to_string(GetGameObject().InstanceId()) + SAVE_SUFFIX;
    _visitTimer = std::make_unique<CoroutineWrapper::Timer>(
        this, [this] { Exit(); }, _toiletTime);
    _closeTimer = std::make_unique<CoroutineWrapper::Timer>(
        this, [this] { CloseDoor(); }, _closeTimeAfterUse);
}

// A file is outside input: a count out of range is brought back into it, and paper is trusted only
// with visits left.
void Toilet::Start() {
    const bool loaded = SaveSystem::Saver::Load(_savePath, _toiletData);
    // With `_countForUse` at 5, a saved 9 becomes 5 and the toilet starts closed; a saved -2
    // becomes 0, leaving all five visits.
    _toiletData._visitedCount = std::clamp(_toiletData._visitedCount, 0, _countForUse);
    if (loaded && _toiletData._isActivated && _toiletData._visitedCount < _countForUse) {
        Unblock();
        FillLoaders();
        return;
    }
    _toiletData._isActivated = false;
    Block();
}

void Toilet::Block() {
    for (ResourceLoader* loader : _loaders) {
        // The check keeps one subscription per holder if the toilet is blocked again before any
        // paper came.
        if (!loader->PushedEvent.Contains(this, &Toilet::Activate)) {
            loader->PushedEvent.Subscribe(this, &Toilet::Activate);
        }
        loader->Activate();
        loader->Clear();
    }
    _isBlocked = true;
    if (_banned) {
        _banned->SetActive(true);
    }
    BlockedEvent.Raise(*this);
}

void Toilet::Unblock() {
    _isBlocked = false;
    if (_banned) {
        _banned->SetActive(false);
    }
}

void Toilet::Activate() {
    for (ResourceLoader* loader : _loaders) {
        // Taken off before `FillLoaders`, whose own pushes would otherwise call `Activate` again.
        loader->PushedEvent.Unsubscribe(this, &Toilet::Activate);
        loader->Deactivate();
    }
    Unblock();
    _toiletData._visitedCount = 0;
    _toiletData._isActivated = true;
    // The toilet must be open by now: the toilet room asks `IsAvailable` inside this event and may
    // send a visitor at once.
    ActivatedEvent.Raise(*this);
    Save();
    FillLoaders();
}

void Toilet::FillLoaders() {
    if (!_toiletPaperFabric) {
        return;
    }
    for (ResourceLoader* loader : _loaders) {
        while (!loader->IsFull()) {
            CarriedToiletPaper& paper = _toiletPaperFabric->Create();
            paper.GetTransform().SetPosition(loader->GetTransform().Position());
            if (!loader->PushObject(paper)) {
                paper.ReturnToPool();
                // A holder that refuses paper stays short of full, so without the break the loop
                // would go on forever.
                break;
            }
        }
    }
}

void Toilet::Save() const {
    SaveSystem::Saver::SaveAsync(_toiletData, _savePath);
}

void Toilet::VisitToilet(BaseMover& mover) {
    _visitor = &mover;
    // Also marks the toilet as occupied, so `IsAvailable` stays false until `Exit`.
    _isBlocked = true;
    mover.GoalAchievingEvent.Subscribe(this, &Toilet::OnDoorReached);
    mover.MoveToTarget(_openDoorPosition);
    SendedVisitorInsideEvent.Raise(*this, mover);
}

void Toilet::OnDoorReached() {
    // The walk to the seat reports through the same event, so this handler must be gone before
    // then.
    _visitor->GoalAchievingEvent.Unsubscribe(this, &Toilet::OnDoorReached);
    OpenDoor();
}

// A door still open from the last exit goes straight on: opening it again would swing it further
// and never report a finish of its own.
void Toilet::OpenDoor() {
    if (!_openDoorAnimation) {
        OnDoorOpened();
        return;
    }
    if (_closeTimer->IsProcessing()) {
        _closeTimer->Stop();
        OnDoorOpened();
        return;
    }
    _openDoorAnimation->FinishAnimEvent.Subscribe(this, &Toilet::OnDoorOpened);
    _openDoorAnimation->Open();
}

void Toilet::OnDoorOpened() {
    if (_openDoorAnimation) {
        _openDoorAnimation->FinishAnimEvent.Unsubscribe(this, &Toilet::OnDoorOpened);
    }
    _visitor->GoalAchievingEvent.Subscribe(this, &Toilet::OnSeatReached);
    _visitor->MoveToTarget(_actionPosition);
    CloseDoor();
}

void Toilet::OnSeatReached() {
    _visitor->GoalAchievingEvent.Unsubscribe(this, &Toilet::OnSeatReached);
    EnteredEvent.Raise(*this, *_visitor);
    _visitTimer->Start();
}

void Toilet::Exit() {
    if (_openDoorAnimation) {
        _openDoorAnimation->Open();
    }
    _isBlocked = false;
    _toiletData._visitedCount += 1;
    Save();
    if (_toiletData._visitedCount >= _countForUse) {
        _toiletData._isActivated = false;
        Block();
    }
    // The toilet room may send the next visitor inside this event, which replaces `_visitor`; code
    // after it must not count on the one leaving.
    ExitedEvent.Raise(*this, *_visitor);
    _closeTimer->Start();
}

void Toilet::CloseDoor() {
    if (_openDoorAnimation) {
        _openDoorAnimation->Close();
    }
}

} // namespace Tessary::Toilet
