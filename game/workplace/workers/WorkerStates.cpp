/*
 * Carries out what each worker state means for the animator, the particle effects, the sleep sign,
 * the smile bubble, the walker and the work. The states hold the same WorkerParts, so what one
 * sets another may have to undo: the bubble shown on the walk back is hidden when happy work ends.
 * They don't choose their successor; they raise entered and exited events, to which the machine
 * and the worker respond. The two walking states also listen to the mover, and their Detach ends
 * that without an exit.
 */
#include "game/workplace/workers/WorkerStates.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/media/Animator.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/foundation/Indicator/BaseIndicator.h"
#include "game/goods/fabrics/IWorkable.h"
#include "game/goods/movement/BaseMover.h"
#include "game/interface/analytics/Analizer.h"
#include "game/workplace/bonus/HappyBonus.h"
#include "game/workplace/toilets/Toilet.h"
#include "game/workplace/toilets/ToiletRoom.h"
#include "game/workplace/workers/WorkerData.h"

#include <string>
#include <vector>

namespace StateMachine::NPC {

namespace {

void SetBool(const WorkerParts& parts, const char* name, bool value) {
    if (parts.animator) {
        parts.animator->SetBool(name, value);
    }
}

void SetSpeed(const WorkerParts& parts, float speed) {
    if (parts.animator) {
        parts.animator->SetSpeed(speed);
    }
}

void SitAtWorkPoint(const WorkerParts& parts) {
    // Without a work point the worker stays where it is.
    if (engine::Transform* point = parts.workerData.WorkPoint()) {
        parts.mover.GetTransform().SetPosition(point->Position());
    }
}

// The sleep sign is switched on with its object, so that it shows whichever state hid it last.
void ShowSleepSign(const WorkerParts& parts) {
    if (Indicator::BaseIndicator* sign = parts.sleepIndicator) {
        sign->GetGameObject().SetActive(true);
        sign->Play();
    }
}

void ShowBubble(const WorkerParts& parts, const std::vector<std::string>& smiles) {
    engine::Image* bubble = parts.workerData.IconImage();
    // An empty list has no index to draw, so the bubble is left as it was.
    if (!bubble || smiles.empty()) {
        return;
    }
    const int pick = parts.mover.GetEngine().GetRandom().Range(0, static_cast<int>(smiles.size()));
    bubble->SetSprite(smiles[static_cast<std::size_t>(pick)]);
    bubble->GetGameObject().SetActive(true);
}

void HideBubble(const WorkerParts& parts) {
    if (engine::Image* bubble = parts.workerData.IconImage()) {
        bubble->SetSprite("");
        bubble->GetGameObject().SetActive(false);
    }
}

void SetEffects(engine::ParticleSystem* effects, bool on) {
    if (effects) {
        effects->GetGameObject().SetActive(on);
    }
}

bool RoomIsOpen(const WorkerParts& parts) {
    return parts.toiletRoom.GetGameObject().ActiveInHierarchy();
}

} // namespace

// Shows the same sleeping pose and sign as SleepNPCState but neither blocks nor stops the work, so
// the work can still start and end the wait.
void WaitWorkNPCState::EnterState() {
    SitAtWorkPoint(_parts);
    SetBool(_parts, "IsSleeping", true);
    ShowSleepSign(_parts);
    RaiseEntered();
}

void WaitWorkNPCState::ExitState() {
    SetBool(_parts, "IsSleeping", false);
    if (Indicator::BaseIndicator* sign = _parts.sleepIndicator) {
        sign->GetGameObject().SetActive(false);
        sign->Stop();
    }
    RaiseExited();
}

void WorkNPCState::EnterState() {
    SetBool(_parts, "IsWorking", true);
    RaiseEntered();
}

void WorkNPCState::ExitState() {
    SetBool(_parts, "IsWorking", false);
    RaiseExited();
}

void CoffeeWorkNPCState::EnterState() {
    const float boost = _parts.workerData.SpeedUpgradeCoefficient();
    SetBool(_parts, "IsWorking", true);
    SetSpeed(_parts, boost);
    SetEffects(_parts.workerData.Effects(), true);
    // The factor is set before production starts, so the work begins with the boost in place. A
    // coefficient of 2 gives both animator and work a factor of 2; ExitState returns both to 1.
    _parts.work.SetBonusFactor(boost);
    _parts.work.StartProduce();
    RaiseEntered();
}

void CoffeeWorkNPCState::ExitState() {
    SetBool(_parts, "IsWorking", false);
    SetSpeed(_parts, 1);
    SetEffects(_parts.workerData.Effects(), false);
    _parts.work.SetBonusFactor(1);
    RaiseExited();
}

void GoToiletNPCState::EnterState() {
    RaiseEntered();
    // With the room shut the worker is in this state but joins no line and listens to nothing.
    if (!RoomIsOpen(_parts)) {
        return;
    }
    SetBool(_parts, "IsHappy", false);
    SetBool(_parts, "IsSit", false);
    _parts.mover.GoalAchievingEvent.Subscribe(this, &GoToiletNPCState::OnQueueReached);
    for (Tessary::Toilet::Toilet* toilet : _parts.toiletRoom.Toilets()) {
        toilet->SendedVisitorInsideEvent.Subscribe(this, &GoToiletNPCState::OnSentInside);
    }
    // Comes after the subscriptions, so that an arrival or a call inside raised during AddWaiter
    // is heard.
    _parts.toiletRoom.AddWaiter(_parts.mover);
}

// Leaving the line some other way ends the asking for paper as well.
void GoToiletNPCState::ExitState() {
    RaiseExited();
    Detach();
    HideBubble(_parts);
}

void GoToiletNPCState::OnQueueReached() {
    // Heard once per visit: a later goal of the same mover must not draw another smile or replace
    // the running timer.
    _parts.mover.GoalAchievingEvent.Unsubscribe(this, &GoToiletNPCState::OnQueueReached);
    ShowBubble(_parts, _parts.workerData.GoToiletSmiles());
    // The callback captures the mover and not this state, as the engine is all it needs. Where
    // there is no Analizer, nothing is sent.
    BaseMover& mover = _parts.mover;
    _needPaperTimer = std::make_unique<CoroutineWrapper::Timer>(
        &mover,
        [&mover] {
            if (Analizer* analizer = Analizer::Instance(mover.GetEngine())) {
                analizer->SendNeedPaper("need_paper");
            }
        },
        NEED_PAPER_PERIOD, true);
    _needPaperTimer->Start();
}

void GoToiletNPCState::OnSentInside(Tessary::Toilet::Toilet&, BaseMover& mover) {
    // The toilets announce every visitor they send in, and another worker's turn must not end this
    // one's wait.
    if (&mover != &_parts.mover) {
        return;
    }
    // The worker has been called in but stays in this state until the machine hears the toilet's
    // entered event; only the asking, the listeners and the bubble end here.
    StopAskingForPaper();
    StopListening();
    HideBubble(_parts);
}

void GoToiletNPCState::Detach() {
    StopListening();
    StopAskingForPaper();
}

// Also runs when some or all of these listeners are absent, as after an entry with the room shut
// or once the queue place was reached.
void GoToiletNPCState::StopListening() {
    _parts.mover.GoalAchievingEvent.Unsubscribe(this, &GoToiletNPCState::OnQueueReached);
    for (Tessary::Toilet::Toilet* toilet : _parts.toiletRoom.Toilets()) {
        toilet->SendedVisitorInsideEvent.Unsubscribe(this, &GoToiletNPCState::OnSentInside);
    }
}

void GoToiletNPCState::StopAskingForPaper() {
    if (_needPaperTimer) {
        _needPaperTimer->Stop();
        // Clearing the pointer is what makes AsksForPaper answer false.
        _needPaperTimer.reset();
    }
}

void ToiletSitNPCState::EnterState() {
    RaiseEntered();
    if (RoomIsOpen(_parts)) {
        SetBool(_parts, "IsSit", true);
    }
}

void ToiletSitNPCState::ExitState() {
    RaiseExited();
    // The flag stays set during the walk back and is cleared when GoWorkNPCState exits;
    // GoToiletNPCState clears it too, before the next visit.
    SetBool(_parts, "IsHappy", true);
    SetBool(_parts, "IsSit", false);
}

// The arrival listener comes before the walk: a walker already at its seat reports at once.
void GoWorkNPCState::EnterState() {
    RaiseEntered();
    SetBool(_parts, "IsHappy", true);
    ShowBubble(_parts, _parts.workerData.GoWorkSmiles());
    _parts.mover.GoalAchievingEvent.Subscribe(this, &GoWorkNPCState::ExitState);
    _parts.mover.MoveToTarget(_parts.workerData.WorkPoint());
}

// Doubles as the mover's arrival handler, so reaching the seat runs it without a call from the
// machine. The exited event then brings the machine's OnArrived and the worker's new toilet wait.
// The bubble is left showing for HappyWorkNPCState to hide.
void GoWorkNPCState::ExitState() {
    RaiseExited();
    SetBool(_parts, "IsHappy", false);
    Detach();
}

void GoWorkNPCState::Detach() {
    _parts.mover.GoalAchievingEvent.Unsubscribe(this, &GoWorkNPCState::ExitState);
}

void HappyWorkNPCState::EnterState() {
    SetBool(_parts, "IsWorking", true);
    // Only the animator gets the happy coefficient here; unlike coffee work, this state doesn't
    // touch the work's factor or start production.
    SetSpeed(_parts, _parts.workerData.HappySpeedUpgradeCoefficient());
    if (Tessary::Bonus::HappyBonus* bonus = _parts.workerData.HappyBonus()) {
        bonus->Prepare();
    }
    RaiseEntered();
}

void HappyWorkNPCState::ExitState() {
    SetBool(_parts, "IsWorking", false);
    SetSpeed(_parts, 1);
    HideBubble(_parts);
    RaiseExited();
}

void SleepNPCState::EnterState() {
    SitAtWorkPoint(_parts);
    SetBool(_parts, "IsSleeping", true);
    ShowSleepSign(_parts);
    // Blocked before it is stopped, so whoever hears of the stop already finds the work blocked.
    _parts.work.SetIsBlocked(true);
    _parts.work.StopProduce();
    RaiseEntered();
}

void SleepNPCState::ExitState() {
    SetBool(_parts, "IsSleeping", false);
    if (_parts.sleepIndicator) {
        _parts.sleepIndicator->Stop();
    }
    // Unblocked before the exited event, so listeners told of the waking find the work free again.
    _parts.work.SetIsBlocked(false);
    RaiseExited();
}

} // namespace StateMachine::NPC
