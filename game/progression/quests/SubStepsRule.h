#pragma once

#include "game/foundation/SceneCheck/SceneRules.h"

#include <optional>
#include <vector>

class BaseTutorialPart;

// What a step running sub-steps of its own cannot work with: no sub-step, an empty entry, itself,
// or a sub-step left on the auto set-up, which would hand it the chain's last step as its next one.
std::optional<FieldFault> SubStepsFault(const BaseTutorialPart& owner,
                                        const std::vector<BaseTutorialPart*>& parts);
