#include "game/progression/quests/QuestPanel.h"

void QuestPanel::SetText(std::string text) {
    if (_questDescription) {
        _questDescription->SetText(std::move(text));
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
    Show(_questButton, true);
    Show(_completeButton, false);
}

void QuestPanel::Complete() {
    Show(_questButton, false);
    Show(_completeButton, true);
}
