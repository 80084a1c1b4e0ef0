#include "game/workplace/WorkplaceSceneRules.h"

#include "engine/core/GameObject.h"
#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/foundation/Utilities/BaseQueue.h"
#include "game/workplace/bonus/MoneyBonus.h"
#include "game/workplace/composition/Block.h"
#include "game/workplace/quests/BringCoffeeTutorialPart.h"
#include "game/workplace/rooms/RoomWithBreakTimer.h"
#include "game/workplace/toilets/ToiletRoom.h"
#include "game/workplace/workers/Worker.h"
#include "game/workplace/workers/WorkerData.h"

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
        std::map<const Tessary::Toilet::ToiletRoom*, std::size_t> workers;
        for (const Tessary::NPC::Worker* worker : context.All<Tessary::NPC::Worker>()) {
            if (worker->ToiletRoom()) {
                ++workers[worker->ToiletRoom()];
            }
        }
        for (const Tessary::Toilet::ToiletRoom* room : context.All<Tessary::Toilet::ToiletRoom>()) {
            const Queue::BaseQueue* line = room->WaitingLine();
            if (!line) {
                context.Fail(*room, "_queue", "is empty");
            }
            if (line->PlaceCount() < workers[room]) {
                context.Fail(*room, "_queue",
                             "has " + std::to_string(line->PlaceCount()) + " places for " +
                                 std::to_string(workers[room]) + " workers; give the line a place for each");
            }
        }
    }
};

} // namespace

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
}
