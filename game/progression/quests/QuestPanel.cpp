/*
 * Passes text, icon and reward count on to optional widgets, skipping those the scene left unset.
 * Restart and Complete switch the same two buttons in opposite ways, so one shows while the other
 * is hidden.
 */
#include "game/progression/quests/QuestPanel.h"

#include "game/interface/ShowObject.h"

void QuestPanel::SetText(std::string text) {
    if (_questDescription) {
        _questDescription->SetText(std::move(text));
        // Set with each text, so a colour changed elsewhere does not stay.
        _questDescription->SetColor(_mainPartDescriptionColor);
    }
}

std::string QuestPanel::CompletedQuestsCout() const {
    return _completedQuestsCout ? _completedQuestsCout->GetText() : std::string();
}

void QuestPanel::SetCompletedQuestsCout(std::string text) {
    if (_completedQuestsCout) {
        _completedQuestsCout->SetText(std::move(text));
    }
}

void QuestPanel::SetQuestImage(std::string sprite) {
    if (_questImage) {
        _questImage->SetSprite(std::move(sprite));
    }
}

void QuestPanel::Restart() {
    ShowObject(_questButton, true);
    ShowObject(_completeButton, false);
}

void QuestPanel::Complete() {
    ShowObject(_questButton, false);
    ShowObject(_completeButton, true);
}
