/*
 * Waits for its grade place to be paid, then takes the panel's premium button and prepares the
 * offer; activating it makes the place keep its last variant. The wait is a subscription made in
 * Awake and dropped at payment, activation, withdrawal, finish or destruction, whichever comes
 * first.
 */
#include "game/workplace/grades/GradeBonus.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/workplace/grades/GradePanel.h"
#include "game/workplace/grades/GradePlace.h"

#include <stdexcept>

namespace Tessary::Bonus {

void GradeBonus::Constructor(Grade::UI::GradePanel& panel) {
    _panel = &panel;
    _adsActivator = panel.AdsGetButton();
}

void GradeBonus::Awake() {
    if (!_grade) {
        throw std::runtime_error("field '_grade' of the grade bonus on '" + GetGameObject().Name() +
                                 "' is empty: no place would offer it");
    }
    BaseBonusWithButtonActivator::Awake();
    _grade->GradingEvent.Subscribe(this, &GradeBonus::ForcePrepare);
}

void GradeBonus::OnDestroy() {
    StopWaiting();
}

void GradeBonus::ForcePrepare() {
    GetEngine().GetLog().Info("buyed");
    StopWaiting();
    // Claimed before Prepare, so that an earlier offer still in progress is withdrawn before this
    // one is set up on the shared button.
    if (_panel) {
        _panel->ClaimPremium(*this);
    }
    Prepare();
}

void GradeBonus::Activate() {
    StopWaiting();
    BaseBonusWithButtonActivator::Activate();
    // Takes effect only between payment and a kept variant; with 3 variants it keeps index 2.
    _grade->BuyPremium();
}

void GradeBonus::Deactivate() {
    StopWaiting();
    BaseBonusWithButtonActivator::Deactivate();
    // ClaimPremium records the new offer before withdrawing the old one, so a replaced offer fails
    // this test and leaves the button to its successor.
    if (_adsActivator && _panel && _panel->PremiumOffer() == this) {
        _adsActivator->AdsCheck(false);
    }
}

void GradeBonus::Finish() {
    StopWaiting();
    BaseBonusWithButtonActivator::Finish();
}

void GradeBonus::StopWaiting() {
    if (_grade) {
        _grade->GradingEvent.Unsubscribe(this, &GradeBonus::ForcePrepare);
    }
}

} // namespace Tessary::Bonus
