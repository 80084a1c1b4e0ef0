/*
 * Applies a grade level to the objects a block owns. BaseGrader::Grade is the single entry: it
 * filters out lower levels, records the new one and calls the subclass's SuccessGrade, which looks
 * up the value for that level and hands it to a machine, carrier, mover, repairer, storage, worker
 * or room. The references and lists come from scene fields, apart from the worker data, which is
 * injected. Most hooks treat a missing reference as an error through Needed, while optional looks,
 * models and spots are skipped.
 */
#include "game/workplace/grades/Graders.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/goods/fabrics/BaseFabric.h"
#include "game/goods/gatherers/HumanGatherer.h"
#include "game/goods/movement/NPCMover.h"
#include "game/goods/storages/BaseStorage.h"
#include "game/workplace/grades/GradeLists.h"
#include "game/workplace/repairer/Repairer.h"
#include "game/workplace/rooms/RoomWithBreakTimer.h"
#include "game/workplace/workers/WorkerData.h"

#include <algorithm>
#include <stdexcept>

namespace Tessary::Grade {

namespace {

// A list of looks may stay empty; otherwise it must cover the levels like the other lists.
int CoveredWithLooks(std::size_t looks, std::size_t values) {
    // With 3 values, no looks gives 3 covered levels, but 2 looks gives 2, because level 2 would
    // have a value and no look.
    return static_cast<int>(looks == 0 ? values : std::min(looks, values));
}

void ChangeLook(const std::vector<engine::Animator*>& looks, int level, const std::string& owner,
                auto&& apply) {
    if (!looks.empty()) {
        apply(LevelEntry(looks, level, "look", owner));
    }
}

// Turns a missing reference into an error that names the field and the game object, so callers can
// use the result unchecked.
template <class T> T& Needed(T* field, const char* name, const std::string& owner) {
    if (!field) {
        throw std::runtime_error("grader '" + owner + "' has no " + name);
    }
    return *field;
}

} // namespace

void BaseGrader::Grade(const GradeItem& item) {
    if (item.Level() < CurrentLevel()) {
        return;
    }
    // Stored before the hook runs, because the hooks pick their list entries by CurrentLevel().
    _currentLevel = item.Level();
    SuccessGrade(item);
}

const std::string& BaseGrader::Owner() const {
    return GetGameObject().Name();
}

void FabricGrader::SuccessGrade(const GradeItem&) {
    Needed(_fabric, "_fabric", Owner()).UpgradeSpeed(LevelEntry(_speads, CurrentLevel(), "speed", Owner()));
}

int GatherGrader::CoveredLevels() const {
    return CoveredWithLooks(_animators.size(), _capacities.size());
}

void GatherGrader::SuccessGrade(const GradeItem&) {
    HumanGatherer& gatherer = Needed(_gatherer, "_gatherer", Owner());
    gatherer.Stack().UpgradeCapacity(LevelEntry(_capacities, CurrentLevel(), "capacity", Owner()));
    ChangeLook(_animators, CurrentLevel(), Owner(),
               [&](engine::Animator* look) { gatherer.SetAnimator(look); });
}

void ModelGrader::SuccessGrade(const GradeItem&) {
    const auto level = static_cast<std::size_t>(CurrentLevel());
    // Checked before anything is hidden, so with 3 models a grade to level 3 leaves the present
    // one showing.
    if (level >= _models.size()) {
        return;
    }
    // Hiding everything first and showing one afterwards also works when the same model is listed
    // for two levels. An empty entry for the level leaves all of them hidden.
    for (engine::GameObject* model : _models) {
        if (model) {
            model->SetActive(false);
        }
    }
    if (_models[level]) {
        _models[level]->SetActive(true);
    }
}

int MoveGrader::CoveredLevels() const {
    return CoveredWithLooks(_animators.size(), _speads.size());
}

void MoveGrader::SuccessGrade(const GradeItem&) {
    BaseMover& mover = Needed(_mover, "_mover", Owner());
    const float speed = LevelEntry(_speads, CurrentLevel(), "speed", Owner());
    if (auto* agent = mover.GetComponent<engine::NavMeshAgent>()) {
        agent->SetSpeed(speed);
    }
    ChangeLook(_animators, CurrentLevel(), Owner(), [&](engine::Animator* look) { mover.SetAnimator(look); });
}

void PowerGrader::SuccessGrade(const GradeItem&) {
    Needed(_repairer, "_repairer", Owner()).SetPower(LevelEntry(_powers, CurrentLevel(), "power", Owner()));
}

void StoragePositionGrader::SuccessGrade(const GradeItem& item) {
    engine::Transform* spot = LevelEntry(_positions, item.Level(), "position", Owner());
    for (CarriedObjectsStack* stack : Needed(_storage, "_storage", Owner()).Stacks()) {
        if (stack->StartPoint() && spot) {
            stack->StartPoint()->SetPosition(spot->Position());
        }
    }
}

void WorkPositionGrader::Start() {
    // Places the worker right away, then schedules a second placement.
    WarpNow();
    Warp();
}

void WorkPositionGrader::SuccessGrade(const GradeItem&) {
    // The work point must be replaced before any warp, since WarpNow reads it back from the worker
    // data.
    Needed(_data, "worker data", Owner())
        .SetWorkPoint(LevelEntry(_positions, CurrentLevel(), "position", Owner()));
    if (_room && _room->WorkerOnPlace()) {
        WarpNow();
        Warp();
    }
}

void WorkPositionGrader::WarpNow() {
    if (!_worker || !_data || !_data->WorkPoint()) {
        return;
    }
    if (auto* agent = _worker->GetComponent<engine::NavMeshAgent>()) {
        agent->Warp(_data->WorkPoint()->Position());
    }
}

void WorkPositionGrader::Warp() {
    // The callback reads the work point when it fires, so it uses the point current at that
    // moment, not the one from when the timer was made.
    _warpTimer = std::make_unique<CoroutineWrapper::Timer>(
        this, [this] { WarpNow(); }, WARP_RECHECK);
    _warpTimer->Start();
}

void TimeToBreakRoomGrader::SuccessGrade(const GradeItem&) {
    if (CurrentLevel() == 0) {
        return;
    }
    // Level 0 has no entry, so the index is shifted by one: level 1 takes _times[0], and 3 times
    // serve levels 0 to 3.
    Needed(_room, "_room", Owner())
        .GradeTime(LevelEntry(_times, CurrentLevel() - 1, "break time", Owner()), _modifier);
}

} // namespace Tessary::Grade
