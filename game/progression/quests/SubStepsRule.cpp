/*
 * Checks a list of sub-steps and returns the first fault found, or nullopt when the list can be
 * used.
 */
#include "game/progression/quests/SubStepsRule.h"

#include "game/progression/quests/BaseTutorialPart.h"

#include <algorithm>

std::optional<FieldFault> SubStepsFault(const BaseTutorialPart& owner,
                                        const std::vector<BaseTutorialPart*>& parts) {
    if (parts.empty()) {
        return FieldFault{"_parts", "is empty"};
    }
    // This must come before the loop below, which dereferences each entry.
    if (std::find(parts.begin(), parts.end(), nullptr) != parts.end()) {
        return FieldFault{"_parts", "lists an empty step"};
    }
    // Compares addresses, so only this very object counts as itself; an owner found deeper, inside
    // a sub-step's own list, is not noticed.
    if (std::find(parts.begin(), parts.end(), &owner) != parts.end()) {
        return FieldFault{"_parts", "lists the step itself"};
    }
    for (const BaseTutorialPart* part : parts) {
        if (part->AutoSetUp()) {
            return FieldFault{"_parts", "lists '" + part->GetGameObject().Name() +
                                            "' with the auto set-up on: a sub-step needs `_autoSetUp` off"};
        }
    }
    return std::nullopt;
}
