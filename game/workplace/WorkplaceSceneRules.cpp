/*
 * Checks a scene's workplace objects and reports what is wrong through the check context. The
 * three rules defined here compare several components with each other: each walks the components
 * of a type and gathers its findings in a map local to Check, so nothing carries over between
 * runs. The remaining rules wrap the Validate of a single component type in a FieldRule.
 * AddWorkplaceSceneRules creates both kinds and hands them to the SceneCheck.
 */
#include "game/workplace/WorkplaceSceneRules.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/foundation/Utilities/BaseQueue.h"
#include "game/workplace/bonus/MoneyBonus.h"
#include "game/workplace/composition/Block.h"
#include "game/workplace/composition/BlockInstallers.h"
#include "game/workplace/grades/GradePlace.h"
#include "game/workplace/grades/Graders.h"
#include "game/workplace/quests/BringCoffeeTutorialPart.h"
#include "game/workplace/rooms/RoomWithBreakTimer.h"
#include "game/workplace/toilets/ToiletRoom.h"
#include "game/workplace/workers/Worker.h"
#include "game/workplace/workers/WorkerData.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace {

using Tessary::Room::BaseRoom;

// A room saves under its parent's id: two rooms under one parent would share one file.
class RoomSaveRule final : public SceneRule {
  public:
    void Check(const SceneCheckContext& context) const override {
        std::map<std::string, const BaseRoom*> seen;
        for (const BaseRoom* room : context.All<BaseRoom>()) {
            // emplace leaves an existing entry alone: for a second room with the same path,
            // `added` is false and `first` points at the room met earlier, which the message then
            // names.
            auto [first, added] = seen.emplace(BaseRoom::SavePathOf(room->GetGameObject()), room);
            if (!added) {
                context.Fail(*room, "_activationZones",
                             "the room shares its parent with the room " +
                                 SceneCheckContext::Name(first->second->GetGameObject()) +
                                 ", so both would keep their lit zones in one save; give each room a parent "
                                 "of its own");
            }
        }
    }
};

// Every worker of a toilet room needs a place in its line.
class ToiletLineRule final : public SceneRule {
  public:
    void Check(const SceneCheckContext& context) const override {
        // Counts workers by the room they refer to; a worker without a toilet room asks for no
        // place.
        std::map<const Tessary::Toilet::ToiletRoom*, std::size_t> workers;
        for (const Tessary::NPC::Worker* worker : context.All<Tessary::NPC::Worker>()) {
            if (worker->ToiletRoom()) {
                ++workers[worker->ToiletRoom()];
            }
        }
        for (const Tessary::Toilet::ToiletRoom* room : context.All<Tessary::Toilet::ToiletRoom>()) {
            const Queue::BaseQueue* line = room->WaitingLine();
            if (!line) {
                // Fail must not return here, because the line is dereferenced right after.
                context.Fail(*room, "_queue", "is empty");
            }
            // Indexing gives 0 for a room no worker uses, so there a line of any length passes.
            // With 3 places and 4 workers, 3 < 4 fails; 4 places are enough.
            if (line->PlaceCount() < workers[room]) {
                context.Fail(*room, "_queue",
                             "has " + std::to_string(line->PlaceCount()) + " places for " +
                                 std::to_string(workers[room]) + " workers; give the line a place for each");
            }
        }
    }
};

// The context of a grade place: the grade installer on its object or the nearest one above it.
const Tessary::Block::GradableInstaller* GradableContextOf(const engine::GameObject& place) {
    // Starts at the place's own transform, so an installer on the place wins over one higher up,
    // and stops after the root, whose parent is null.
    for (const engine::Transform* at = &place.GetTransform(); at; at = at->Parent()) {
        if (auto* installer = at->GetGameObject().GetComponent<Tessary::Block::GradableInstaller>()) {
            return installer;
        }
    }
    return nullptr;
}

// A grader's lists need an entry for every level that the grade places reaching it give.
class GraderLevelsRule final : public SceneRule {
  public:
    void Check(const SceneCheckContext& context) const override {
        // Keeps the highest level per grader over all places, because several places can reach the
        // same grader through one installer.
        std::map<const Tessary::Grade::BaseGrader*, int> highest;
        for (const Tessary::Grade::GradePlace* place : context.All<Tessary::Grade::GradePlace>()) {
            const Tessary::Block::GradableInstaller* installer = GradableContextOf(place->GetGameObject());
            if (!installer) {
                // Without an installer above it a place reaches no grader, so its levels make no
                // demand on a list.
                continue;
            }
            for (const Tessary::Grade::GradeItem& item : place->Variants().GradeItems()) {
                for (const Tessary::Grade::BaseGrader* grader : installer->GraderList()) {
                    if (grader) {
                        // A grader met for the first time starts at 0, so variants of levels 1, 3
                        // and 2 leave 3. Even a grader reached by level 0 alone gets an entry and
                        // is checked below.
                        highest[grader] = std::max(highest[grader], item.Level());
                    }
                }
            }
        }
        for (const auto& [grader, level] : highest) {
            // Levels count from 0, so a highest level of 3 needs 4 entries: covering 3 fails
            // because 3 <= 3, while covering 4 passes.
            if (grader->CoveredLevels() <= level) {
                context.Fail(*grader, "lists",
                             "cover " + std::to_string(grader->CoveredLevels()) +
                                 " levels, but a grade place gives level " + std::to_string(level) +
                                 "; give every list an entry for each level");
            }
        }
    }
};

} // namespace

// Ownership of each rule passes to the check. A FieldRule takes its test as a callable, so a
// component type with a Validate joins by one more entry here.
void AddWorkplaceSceneRules(SceneCheck& check) {
    check.Add(std::make_unique<RoomSaveRule>());
    check.Add(std::make_unique<ToiletLineRule>());
    check.Add(std::make_unique<FieldRule<Tessary::NPC::WorkerData>>(
        [](const Tessary::NPC::WorkerData& data) { return data.Validate(); }));
    check.Add(std::make_unique<FieldRule<Tessary::Bonus::MoneyBonus>>(
        [](const Tessary::Bonus::MoneyBonus& bonus) { return bonus.Validate(); }));
    check.Add(std::make_unique<FieldRule<BringCoffeeTutorialPart>>(
        [](const BringCoffeeTutorialPart& step) { return step.Validate(); }));
    check.Add(std::make_unique<FieldRule<Tessary::Room::RoomWithBreakTimer>>(
        [](const Tessary::Room::RoomWithBreakTimer& room) { return room.Validate(); }));
    check.Add(std::make_unique<FieldRule<Tessary::Block::Block>>(
        [](const Tessary::Block::Block& block) { return block.Validate(); }));
    check.Add(std::make_unique<GraderLevelsRule>());
    check.Add(std::make_unique<FieldRule<Tessary::Grade::GradePlace>>(
        [](const Tessary::Grade::GradePlace& place) { return place.Validate(); }));
    check.Add(std::make_unique<FieldRule<Tessary::Grade::UI::GradePanel>>(
        [](const Tessary::Grade::UI::GradePanel& panel) { return panel.Validate(); }));
}
