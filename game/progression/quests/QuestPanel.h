#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

// The HUD panel of the current quest: its text and icon, the number of rewards waiting, and either
// the quest button (a quest runs) or the complete button (rewards wait to be gathered).
class QuestPanel : public engine::Component {
  public:
    std::string Text() const { return _questDescription ? _questDescription->GetText() : std::string(); }
    // The step's text, in the panel's main colour.
    void SetText(std::string text);
    std::string CompletedQuestsCout() const;
    void SetCompletedQuestsCout(std::string text);
    void SetQuestImage(std::string sprite);
    void Restart();
    void Complete();

    template <class B> static void Describe(B& t) {
        t.Field("_questDescription", &QuestPanel::_questDescription)
            .Field("_mainPartDescriptionColor", &QuestPanel::_mainPartDescriptionColor)
            .Field("_completedQuestsCout", &QuestPanel::_completedQuestsCout)
            .Field("_questImage", &QuestPanel::_questImage)
            .Field("_questButton", &QuestPanel::_questButton)
            .Field("_completeButton", &QuestPanel::_completeButton)
            .Field("_gatherAllRewardText", &QuestPanel::_gatherAllRewardText)
            .Field("_fillTime", &QuestPanel::_fillTime);
    }

  private:
    engine::Text* _questDescription = nullptr;
    engine::Color _mainPartDescriptionColor{1, 1, 1, 1};
    engine::Text* _completedQuestsCout = nullptr;
    engine::Image* _questImage = nullptr;
    engine::GameObject* _questButton = nullptr;
    engine::GameObject* _completeButton = nullptr;
    // Kept for the scene files that set them; nothing reads them.
    std::string _gatherAllRewardText;
    float _fillTime = 0;
};
