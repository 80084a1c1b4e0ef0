/*
 * Watches an upgrader and the player's wallet while the step runs. Each money change decides
 * whether the ground arrow points at the target, and the upgrader's UpgradingEvent takes the arrow
 * away, drops both subscriptions and finishes the step.
 */
#include "game/progression/quests/UpgradeTutorialPart.h"

#include "game/foundation/Animations/BaseProceduralAnimation.h"
#include "game/goods/movement/Player.h"
#include "game/progression/places/HiringWorkerPlace.h"
#include "game/progression/pointers/GroundArrowTutorPointer.h"
#include "game/progression/upgrades/BaseUpgrader.h"

std::optional<FieldFault> UpgradeTutorialPart::Validate() const {
    if (!_upgradePlace) {
        return FieldFault{"_upgradePlace", "is empty"};
    }
    if (!_upgradePlace->HiringPlace()) {
        return FieldFault{"_upgradePlace", "names an upgrader without a hiring place: the step could "
                                           "never be paid"};
    }
    return std::nullopt;
}

// Dereferences the upgrader and its hiring place unchecked, so it relies on what Validate demands.
int UpgradeTutorialPart::HiringPrice() const {
    return static_cast<int>(_upgradePlace->HiringPlace()->Cost());
}

bool UpgradeTutorialPart::IsComplite() const {
    return HiringPrice() <= 0;
}

void UpgradeTutorialPart::StartWatching() {
    _upgradePlace->UpgradingEvent.Subscribe(this, &UpgradeTutorialPart::OnUpgraded);
    // Called once by hand, because the event only reports later changes and the player may already
    // have enough.
    MoneyCheck();
    Player()->Gatherer().MoneyChangedEvent.Subscribe(this, &UpgradeTutorialPart::MoneyCheck);
    if (_anim) {
        _anim->Play();
    }
}

void UpgradeTutorialPart::MoneyCheck() {
    engine::Transform& target = PointerTargetOrSelf();
    // With a price of 50, a wallet of 49 takes the arrow away and one of 50 shows it. The target
    // comparison below avoids pointing again on every change.
    if (static_cast<int>(Player()->Gatherer().Money()) < HiringPrice()) {
        _groundArrow->EndPointToTarget(&target);
    } else if (_groundArrow->Target() != &target) {
        _groundArrow->PointToTarget(target);
    }
}

void UpgradeTutorialPart::OnUpgraded() {
    _groundArrow->EndPointToTarget(&PointerTargetOrSelf());
    Player()->Gatherer().MoneyChangedEvent.Unsubscribe(this, &UpgradeTutorialPart::MoneyCheck);
    _upgradePlace->UpgradingEvent.Unsubscribe(this, &UpgradeTutorialPart::OnUpgraded);
    Activate();
}
