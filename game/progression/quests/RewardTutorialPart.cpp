/*
 * Shows the button on start and drops the click handler before finishing, so further clicks cannot
 * finish the step again.
 */
#include "game/progression/quests/RewardTutorialPart.h"

#include "engine/core/GameObject.h"

void RewardTutorialPart::StartWatching() {
    _button->GetGameObject().SetActive(true);
    _button->ClickedEvent.Subscribe(this, &RewardTutorialPart::OnClicked);
}

void RewardTutorialPart::OnClicked() {
    _button->ClickedEvent.Unsubscribe(this, &RewardTutorialPart::OnClicked);
    Activate();
}
