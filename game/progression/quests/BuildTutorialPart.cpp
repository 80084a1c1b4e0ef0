/*
 * Ties the arrow and the finish of the step to one build place and the player's wallet. Starting
 * subscribes to both, and each change of money repeats the same check. The built event takes the
 * arrow away, drops the money and built subscriptions and then finishes the step.
 */
#include "game/progression/quests/BuildTutorialPart.h"

#include "game/goods/movement/Player.h"
#include "game/progression/places/BuildPlace.h"
#include "game/progression/pointers/GroundArrowTutorPointer.h"

bool BuildTutorialPart::IsComplite() const {
    // The cast drops the fraction, so 0.6 left to pay counts as complete; so does an unset place.
    return !_buildPlace || static_cast<int>(_buildPlace->Cost()) <= 0;
}

void BuildTutorialPart::StartWatching() {
    if (_isFirst && IsTutorial()) {
        SendStartReport();
    }
    _isFirst = false;
    _buildPlace->BuildEvent.Subscribe(this, &BuildTutorialPart::OnBuilt);
    _buildPlace->DestroingEvent.Subscribe<BaseTutorialPart>(this, &BaseTutorialPart::SaveResult);
    GetTransform().SetLocalScale(engine::Vector3{});
    // Run once by hand, since the event subscribed below only tells of later changes.
    MoneyCheck();
    Player()->Gatherer().MoneyChangedEvent.Subscribe(this, &BuildTutorialPart::MoneyCheck);
}

void BuildTutorialPart::MoneyCheck() {
    engine::Transform& target = PointerTargetOrSelf();
    if (static_cast<int>(Player()->Gatherer().Money()) < static_cast<int>(_buildPlace->Cost())) {
        _groundArrow->EndPointToTarget(&target);
    } else if (InProgress() && _groundArrow->Target() != &target) {
        _groundArrow->PointToTarget(target);
    }
}

void BuildTutorialPart::OnBuilt() {
    _groundArrow->EndPointToTarget(&PointerTargetOrSelf());
    Player()->Gatherer().MoneyChangedEvent.Unsubscribe(this, &BuildTutorialPart::MoneyCheck);
    _buildPlace->BuildEvent.Unsubscribe(this, &BuildTutorialPart::OnBuilt);
    // Keeps the step from finishing twice if it is started and built again.
    if (_isFirstFin) {
        _isFirstFin = false;
        Activate();
    }
}
