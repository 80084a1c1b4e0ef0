/*
 * Looks up the current level's reward afresh on each call, so nothing goes stale.
 */
#include "game/progression/experience/LevelRewardSequence.h"

#include "game/progression/experience/Experience.h"

namespace MathSequence {

BigIdleInt LevelRewardSequence::Current() const {
    return BigIdleInt(_levelData.RewardOf(_experience.CurrentLevel()));
}

} // namespace MathSequence
