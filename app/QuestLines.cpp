/*
 * Reports on the first `Quest` in scene order and returns at once, so a later one would not be
 * looked at. The step is worked out from where the current part stands among the tutorial parts.
 */
#include "app/QuestLines.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/progression/quests/Quest.h"

#include <algorithm>

std::string QuestLines(const engine::Scene* scene) {
    if (!scene) {
        return {};
    }
    for (const auto& object : scene->Objects()) {
        const Quest* quest = object->GetComponent<Quest>();
        if (!quest) {
            continue;
        }
        const auto& parts = quest->TutorialParts();
        std::string count = std::to_string(parts.size());
        // A current part that is not in the list means the chain is over. Of 7 parts, one found at
        // index 3 gives "4 of 7".
        auto current = std::find(parts.begin(), parts.end(), quest->CurPart());
        std::string step = current == parts.end()
                               ? count + " of " + count + ", done"
                               : std::to_string(current - parts.begin() + 1) + " of " + count;
        return "quest step: " + step + "\nrewards paid: " + std::to_string(quest->RewardsPaid()) + "\n";
    }
    return {};
}
