#pragma once

#include "game/goods/PlayerFixture.h"
#include "game/interface/MoneySpawner.h"
#include "game/interface/MoneyUI.h"
#include "game/progression/RewardSpawner.h"

#include <string>

// The player scene with the money rewards: a screen canvas holding the money counter (an image at
// (0.05, 0.95), 0.03 × 0.05 of the screen), the parent of the flying icons, the spawn point at the
// screen's centre and a plate at (0.3, 0.4) to start from; the icon spawner with `maxAmount` icons
// at most, and the reward spawner paying into the player's wallet, which starts empty. The icons
// come from a pool of four.
class RewardFixture : public PlayerFixture {
  protected:
    static constexpr engine::Vector3 CENTRE{0.5f, 0.5f, 0};
    static constexpr engine::Vector3 PLATE{0.3f, 0.4f, 0};
    static constexpr engine::Vector3 COUNTER_SIZE{0.03f, 0.05f, 1};

    RewardFixture() {
        _extraInstallers = {{{"type", "Tessary.MoneyUIPoolInstaller"},
                             {"fields",
                              {{"_prefab", "prefabs/MoneyUI.json"},
                               {"_poolInitialSize", 4},
                               {"_transformGroupName", "Money Icons"}}}}};
    }

    void LoadRewards(int maxAmount = 10) {
        PlayerSetup setup;
        setup.initCost = 0;
        setup.levelObjects = RewardObjects(maxAmount);
        // A later case of a table starts a new game.
        if (_player) {
            _setup = setup;
            Restart(true);
        } else {
            LoadPlayer(setup);
        }
    }

    RewardSpawner& Rewards() { return Get<RewardSpawner>("Rewards"); }
    MoneySpawner& Icons() { return Get<MoneySpawner>("Icons"); }
    engine::Transform& Counter() { return Object("Counter").GetTransform(); }
    engine::Transform& Plate() { return Object("Plate").GetTransform(); }
    const std::vector<engine::Transform*>& Flying() {
        return Object("Icons Parent").GetTransform().Children();
    }
    int IconsOut() {
        engine::PoolBase& pool = Factory<Tessary::UI::MoneyUI>().GetPool();
        return pool.Size() - pool.FreeCount();
    }

    static nlohmann::json Ref(int id) { return {{"ref", id}}; }
    static nlohmann::json Placed(const std::string& name, int id, engine::Vector3 at,
                                 engine::Vector3 size = engine::Vector3::One()) {
        return {{"name", name},
                {"id", id},
                {"position", {at.x, at.y, at.z}},
                {"scale", {size.x, size.y, size.z}}};
    }

    static nlohmann::json RewardObjects(int maxAmount) {
        nlohmann::json counter = Placed("Counter", 302, {0.05f, 0.95f, 0}, COUNTER_SIZE);
        counter["components"] = {{{"type", "Image"}, {"id", 303}}};
        nlohmann::json hud = {{"name", "Hud"},
                              {"id", 300},
                              {"components", {{{"type", "Canvas"}, {"id", 301}}}},
                              {"children",
                               {counter, Placed("Icons Parent", 304, {}, {0.02f, 0.035f, 1}),
                                Placed("Screen Centre", 305, CENTRE), Placed("Plate", 306, PLATE)}}};
        nlohmann::json icons = {{"name", "Icons"},
                                {"id", 310},
                                {"components",
                                 {{{"type", "MoneySpawner"},
                                   {"id", 311},
                                   {"fields",
                                    {{"_maxAmount", maxAmount},
                                     {"_starsParent", Ref(304)},
                                     {"_starsPos", Ref(305)},
                                     {"_starsTarget", Ref(303)}}}}}}};
        nlohmann::json rewards = {{"name", "Rewards"},
                                  {"id", 320},
                                  {"components",
                                   {{{"type", "RewardSpawner"},
                                     {"id", 321},
                                     {"fields", {{"_gatherer", Ref(105)}, {"_moneySpawner", Ref(311)}}}}}}};
        return {hud, icons, rewards};
    }
};
