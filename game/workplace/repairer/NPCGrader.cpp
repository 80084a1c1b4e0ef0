/*
 * Looks up a level's speed and capacity and hands them to the character's agent and stack. No
 * level is remembered, so a lower grade is applied like any other.
 */
#include "game/workplace/repairer/NPCGrader.h"

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/goods/gatherers/HumanGatherer.h"
#include "game/goods/movement/NPCMover.h"
#include "game/workplace/grades/GradeLists.h"

#include <string>

namespace Tessary::NPC {

void NPCGrader::Apply(int level) {
    const std::string& owner = GetGameObject().Name();
    if (_mover) {
        // A mover without an agent keeps its speed, and no speed entry is looked up.
        if (auto* agent = _mover->GetComponent<engine::NavMeshAgent>()) {
            agent->SetSpeed(Grade::LevelEntry(_speedLimits, level, "speed", owner));
        }
    }
    if (_gatherer) {
        _gatherer->Stack().UpgradeCapacity(Grade::LevelEntry(_gatherLimits, level, "capacity", owner));
    }
}

} // namespace Tessary::NPC
