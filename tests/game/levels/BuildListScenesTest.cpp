#include "engine/assets/BuildList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/inject/Composition.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/WorldShape.h"
#include "game/GameTypes.h"
#include "game/customers/ConsumersQueue.h"
#include "game/customers/OrderGenerator.h"
#include "game/foundation/Boot/Transition.h"
#include "game/goods/fabrics/BaseFabric.h"
#include "game/goods/movement/Player.h"
#include "game/goods/objects/BaseConsumableObject.h"
#include "game/goods/storages/MoneyStorage.h"
#include "game/goods/storages/ShelfStorage.h"
#include "game/goods/zones/BaseActivationZone.h"
#include "game/progression/places/BaseBuyPlace.h"
#include "game/progression/places/BuyFarmPlace.h"
#include "game/progression/upgrades/BaseWorkerUpgrader.h"
#include "game/progression/upgrades/PlayerUpgrader.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

template <class T> std::vector<T*> All(engine::Scene& scene) {
    std::vector<T*> found;
    for (const auto& object : scene.Objects()) {
        for (T* component : object->GetComponents<T>()) {
            found.push_back(component);
        }
    }
    return found;
}

// Every level of the build list, loaded in turn as the game loads it, each from an empty save.
class BuildListScenesTest : public ::testing::Test {
  protected:
    BuildListScenesTest() {
        RegisterGameTypes(_engine->Types());
        _engine->Module<engine::Composition>();
        _engine->Module<engine::NavWorld>();
    }

    int Count() { return _engine->Scenes().SceneCountInBuildSettings(); }

    engine::Scene& Load(int index) {
        engine::Scene* scene = _engine->Scenes().LoadSceneNow(index);
        if (!scene) {
            throw std::runtime_error("build index " + std::to_string(index) + " does not load");
        }
        _engine.Step();
        return *scene;
    }

    // What stays hidden until the player buys it wakes as well, so that everything that keeps a
    // record has made up its key.
    void OpenEverything(engine::Scene& scene) {
        for (const auto& object : scene.Objects()) {
            if (!object->ActiveSelf()) {
                object->SetActive(true);
            }
        }
        _engine.Step();
    }

    TestEngine _engine{{engine::ReadBuildList(TYCOON_ASSET_DIR), 1, TYCOON_ASSET_DIR}};
};

// The keys a level's places, shelves, money piles and upgraders keep their records under.
std::vector<std::string> SaveKeys(engine::Scene& scene) {
    std::vector<std::string> keys;
    for (BaseBuyPlace* place : All<BaseBuyPlace>(scene)) {
        keys.push_back(place->SavePath());
    }
    for (BaseShelfStorage* shelf : All<BaseShelfStorage>(scene)) {
        keys.push_back(shelf->SavePath());
    }
    for (MoneyStorage* pile : All<MoneyStorage>(scene)) {
        keys.push_back(pile->SavePath());
    }
    for (PlayerUpgrader* upgrader : All<PlayerUpgrader>(scene)) {
        keys.push_back(upgrader->SaveKey());
    }
    for (BaseWorkerUpgrader* upgrader : All<BaseWorkerUpgrader>(scene)) {
        keys.push_back(upgrader->BuildingKey());
        keys.push_back(upgrader->AssistantKey());
    }
    return keys;
}

// Save records have no level in their file names: a key two levels share would hand one level's
// place, shelf or upgrade to the other.
TEST_F(BuildListScenesTest, NoSaveKeyOfALevelIsAnotherLevelsToo) {
    std::map<std::string, std::string> owners;
    for (int index = 1; index < Count(); ++index) {
        engine::Scene& scene = Load(index);
        SCOPED_TRACE(scene.Name());
        OpenEverything(scene);
        const std::vector<std::string> keys = SaveKeys(scene);
        EXPECT_FALSE(keys.empty());
        for (const std::string& key : keys) {
            EXPECT_FALSE(key.empty()) << "a record without a key";
            auto [at, fresh] = owners.emplace(key, scene.Name());
            EXPECT_TRUE(fresh || at->second == scene.Name())
                << "key '" << key << "' is also " << at->second << "'s";
        }
    }
}

// A good a shelf stocks or a customer may order is one the level grows or makes: from a source, or
// as the product of one of its machines. Else the shelf stays empty and the order is never met.
TEST_F(BuildListScenesTest, ShelvesAndOrdersHoldOnlyGoodsTheirLevelMakes) {
    for (int index = 1; index < Count(); ++index) {
        engine::Scene& scene = Load(index);
        SCOPED_TRACE(scene.Name());
        std::set<ConsumableType> made;
        for (const BaseConsumableObject* source : All<BaseConsumableObject>(scene)) {
            made.insert(source->GetConsumableType());
        }
        for (const BaseFabric* machine : All<BaseFabric>(scene)) {
            if (machine->OutputStorage()) {
                made.insert(machine->OutputStorage()->GetConsumableType());
            }
        }
        for (const BaseShelfStorage* shelf : All<BaseShelfStorage>(scene)) {
            EXPECT_TRUE(made.contains(shelf->CarriedGood()))
                << shelf->GetGameObject().Name() << " stocks " << ConsumableTypeName(shelf->CarriedGood());
        }
        for (const OrderGenerator* orders : All<OrderGenerator>(scene)) {
            for (const ResourceProbability& line : orders->ResourceProbabilities()) {
                EXPECT_TRUE(made.contains(line.GetConsumableType()))
                    << orders->GetGameObject().Name() << " orders "
                    << ConsumableTypeName(line.GetConsumableType());
            }
        }
    }
}

// Shows an object, and every object it stands in, as buying its way there would.
void Reveal(engine::GameObject& object) {
    for (engine::GameObject* at = &object; at;) {
        at->SetActive(true);
        engine::Transform* parent = at->GetTransform().Parent();
        at = parent ? &parent->GetGameObject() : nullptr;
    }
}

// Every level but the last has one way out, a bought place whose zone, stood in, takes the player
// through the boot scene to the next level of the list; the last level has no zone to leave by.
TEST_F(BuildListScenesTest, EveryLevelButTheLastLeadsToTheNextOne) {
    for (int index = 1; index < Count(); ++index) {
        engine::Scene& scene = Load(index);
        SCOPED_TRACE(scene.Name());
        const std::vector<BuyFarmPlace*> exits = All<BuyFarmPlace>(scene);
        const std::vector<Transition::Transition*> zones = All<Transition::Transition>(scene);
        if (index == Count() - 1) {
            EXPECT_TRUE(zones.empty()) << "the last level has no way out";
            continue;
        }
        ASSERT_EQ(exits.size(), 1u);
        ASSERT_EQ(zones.size(), 1u);
        engine::GameObject& zoneObject = zones[0]->GetGameObject();
        EXPECT_FALSE(zoneObject.ActiveInHierarchy()) << "the zone waits for the place to be bought";
        Reveal(exits[0]->GetGameObject());
        exits[0]->Buy();
        _engine.Step();
        ASSERT_TRUE(zoneObject.ActiveInHierarchy()) << "bought, the place opens the zone";
        Player* player = All<Player>(scene).at(0);
        player->GetGameObject().GetComponent<engine::NavMeshAgent>()->Warp(
            zoneObject.GetTransform().Position());
        const engine::Scene* active = &scene;
        for (int frame = 0; frame < 60 * 20 && active && active->BuildIndex() == index; ++frame) {
            _engine.Step();
            active = _engine->Scenes().ActiveScene();
        }
        ASSERT_NE(active, nullptr);
        for (int frame = 0; frame < 60 * 20 && active->BuildIndex() == 0; ++frame) {
            _engine.Step();
            active = _engine->Scenes().ActiveScene();
        }
        EXPECT_EQ(active->BuildIndex(), index + 1);
    }
}

// The body of a customer of the customer prefabs, standing at `pose`.
engine::WorldShape CustomerAt(const engine::Transform& pose) {
    constexpr float RADIUS = 0.35f;
    constexpr float HEIGHT = 1.7f;
    const engine::Vector3 feet = pose.Position();
    return engine::WorldShape::Capsule(feet + engine::Vector3::Up() * RADIUS,
                                       feet + engine::Vector3::Up() * (HEIGHT - RADIUS), RADIUS);
}

// A storage trades with every carrier in its trigger, customers too: one waiting in a shelf's line
// inside a machine's output of the shelf's good takes the goods there, out of turn and before anyone
// can stock the shelf, whose head then waits for good. No place of a line stands in a storage but
// its own shelf.
TEST_F(BuildListScenesTest, CustomersWaitingAtAShelfStandInNoOtherStorage) {
    for (int index = 1; index < Count(); ++index) {
        engine::Scene& scene = Load(index);
        SCOPED_TRACE(scene.Name());
        OpenEverything(scene);
        const std::vector<BaseStorage*> storages = All<BaseStorage>(scene);
        for (const BaseShelfStorage* shelf : All<BaseShelfStorage>(scene)) {
            const ConsumersQueue* line = shelf->Queue();
            if (!line) {
                continue;
            }
            for (const engine::Transform* pose : line->QueuePoses()) {
                for (const BaseStorage* storage : storages) {
                    const auto* trigger = storage->GetGameObject().GetComponent<engine::Collider>();
                    if (storage == shelf || !trigger || !trigger->IsTrigger()) {
                        continue;
                    }
                    EXPECT_FALSE(engine::Overlaps(CustomerAt(*pose), trigger->Shape()))
                        << pose->GetGameObject().Name() << " stands in " << storage->GetGameObject().Name();
                }
            }
        }
    }
}

} // namespace
