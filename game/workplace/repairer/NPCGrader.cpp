#include "game/workplace/repairer/NPCGrader.h"

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/goods/gatherers/HumanGatherer.h"
#include "game/goods/movement/NPCMover.h"

#include <stdexcept>
#include <string>

namespace Tessary::NPC {

namespace {

template <class T> T At(const std::vector<T>& list, int level, const char* name, const std::string& owner) {
    if (level < 0 || static_cast<std::size_t>(level) >= list.size()) {
        throw std::out_of_range("grader '" + owner + "' has no " + name + " entry for level " +
                                std::to_string(level));
    }
    return list[static_cast<std::size_t>(level)];
}

} // namespace

void NPCGrader::Apply(int level) {
    const std::string& owner = GetGameObject().Name();
    if (_mover) {
        if (auto* agent = _mover->GetComponent<engine::NavMeshAgent>()) {
            agent->SetSpeed(At(_speedLimits, level, "speed", owner));
        }
    }
    if (_gatherer) {
        _gatherer->Stack().UpgradeCapacity(At(_gatherLimits, level, "capacity", owner));
    }
}

} // namespace Tessary::NPC
