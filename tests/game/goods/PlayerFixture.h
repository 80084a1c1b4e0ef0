#pragma once

#include "GoodsFixture.h"
#include "engine/nav/NavWorld.h"
#include "engine/ui/Text.h"
#include "game/customers/Catcher.h"
#include "game/customers/Thief.h"
#include "game/customers/ThiefSpawner.h"
#include "game/foundation/SaveSystem/Saver.h"
#include "game/goods/gatherers/PlayerGatherer.h"
#include "game/goods/movement/Player.h"
#include "game/interface/MoneyNotification.h"

#include <optional>
#include <string>

struct PlayerSetup {
    int initCost = 50;
    int carriedMax = 3;
    // The thief's pieces: its spawner, two money piles and the thief itself.
    bool withThief = false;
    // A corn limit of this many objects, when set.
    std::optional<int> cornLimit;
    // A collider on the avatar, for the places that tell it by its collider.
    bool withCollider = false;
    // More objects inside the level's context.
    nlohmann::json levelObjects = nlohmann::json::array();
    // The id of the HUD's upgrade notification among them, when the wallet plays one.
    std::optional<int> uiNotificationAnimation;
    // More fields of the level's installer (the menu, the arrow, the quest), by reference.
    nlohmann::json bindings = nlohmann::json::object();
    // Coins on the piles at the start, the far one and the one behind the player.
    int farPileCoins = 0;
    int backPileCoins = 0;
    // Fields of the far pile, the thief and its spawner over the defaults.
    nlohmann::json farPileFields = nlohmann::json::object();
    nlohmann::json thiefFields = nlohmann::json::object();
    nlohmann::json spawnerFields = nlohmann::json::object();
};

// The goods scene with the player: carrier and wallet (saved under "Player", collected coins saved
// 1 s after the last one, two gain labels shown after 0.5 s), steering on an agent of speed 4, a
// catcher (off), optionally the thief's pieces, and the camera rig (the follow camera at speed 5),
// all bound by the level's installer.
//
// The thief's pieces: a money pile "Far Pile" at (0, 0, 12) whose spot is (0, 0, 11) and whose load
// point is (4, 0, 12), and "Back Pile" at (0, 0, -6) with its spot at (0, 0, -5) and load point
// (4, 0, -6); the thief, off, carries at most one coin by its scene capacity, takes 30 % and runs
// after 1 s to escape point A at (30, 0, 12) (B at (-30, 0, 12) is never drawn). Raids come every
// 10 s with certainty, 2 s later after a target change, from piles of at least 10 coins 8 m or
// more from the player, and the player gets control back 0.5 s after the camera reached the thief.
class PlayerFixture : public GoodsFixture {
  protected:
    static constexpr const char* SAVE_KEY = "Player";
    static constexpr float SAVE_DELAY = 1;
    static constexpr float NOTIFICATION_DELAY = 0.5f;
    static constexpr float JUMP_TIME = 0.25f;
    // Long enough for every coin flight, the catch pose and the jumps to end.
    static constexpr int SETTLE_FRAMES = 300;

    PlayerFixture() { RegisterFakes(); }

    void LoadPlayer(PlayerSetup setup = {}) {
        _setup = setup;
        Load(1, setup.carriedMax, false, nlohmann::json::array({Level(setup)}));
        _player = &Get<Player>("Player");
        _wallet = &Get<PlayerGatherer>("Player");
        _holders.push_back(&_wallet->Stack());
        Step();
    }

    // The same scene loaded again under a build index, as the boot scene opens a level. The pools
    // are new then, so the goods ledger is no longer checked.
    void ReloadAs(int buildIndex) {
        Forget();
        _engine->Scenes().LoadSceneFile((_folder.Path() / "Goods.json").string(), buildIndex);
        _player = &Get<Player>("Player");
        _wallet = &Get<PlayerGatherer>("Player");
        Step();
    }

    // Quits and starts a new engine on the same data folder with the same scene; with `newGame`
    // the saves are gone first.
    void Restart(bool newGame = false) {
        Forget();
        _engine.Restart();
        if (newGame) {
            for (const auto& entry : std::filesystem::directory_iterator(_engine.DataFolder())) {
                std::filesystem::remove_all(entry.path());
            }
        }
        RegisterGameTypes(_engine->Types());
        _engine->Types().Register<StackHolder>("StackHolder");
        _engine->Module<engine::Composition>();
        RegisterFakes();
        SetUpEngine();
        LoadPlayer(_setup);
    }

    // Another scene replaces the player's, as a level switch does.
    void SwitchScene() {
        Forget();
        std::filesystem::path file = _folder.Path() / "Other.json";
        std::ofstream(file) << nlohmann::json{{"name", "Other"}, {"objects", nlohmann::json::array()}}.dump();
        _engine->Scenes().LoadSceneFile(file.string());
        Step();
    }

    int Money() const { return static_cast<int>(_wallet->Money()); }
    int StoredMoney() {
        PlayerGathererModel model;
        SaveSystem::Saver::Load(SAVE_KEY, model);
        return model._money;
    }

    CarriedMoney& CoinOf(int cost) {
        CarriedMoney& coin = Coin();
        coin.SetCost(cost);
        return coin;
    }

    engine::Animator& Animator() { return Get<engine::Animator>("Player"); }

    // A fixture's own set-up of every new engine: the types of its test components, its checks.
    virtual void SetUpEngine() {}

    PlayerSetup _setup;
    Player* _player = nullptr;
    PlayerGatherer* _wallet = nullptr;

  private:
    // Coins may still be in flight when the scene ends; the ledger of that scene is dropped.
    void Forget() {
        _holder = nullptr;
        _player = nullptr;
        _wallet = nullptr;
    }
    void RegisterFakes() { _engine->Module<engine::NavWorld>(); }

    static nlohmann::json Wallet(const PlayerSetup& setup) {
        nlohmann::json limitations = nlohmann::json::array();
        if (setup.cornLimit) {
            limitations.push_back(
                {{"_resource", static_cast<int>(ConsumableType::Corn)}, {"_count", *setup.cornLimit}});
        }
        nlohmann::json wallet = {
            {"type", "PlayerGatherer"},
            {"id", 105},
            {"fields",
             {{"_stack", {{"_maxSize", setup.carriedMax}, {"_startPoint", {{"ref", 110}}}}},
              {"_jumpPower", 1},
              {"_jumpTime", JUMP_TIME},
              {"_gatheringAnimationLayerIndex", 1},
              {"_animator", {{"ref", 103}}},
              {"_volumeIncreaseTime", 0.1},
              {"_volumeIncreaseValue", 1.2},
              {"_moneyText", {{"ref", 112}}},
              {"_initCost", setup.initCost},
              {"_gatherMoneyPlace", {{"ref", 113}}},
              {"_timeBeforeSaveMoney", SAVE_DELAY},
              {"_durationMoneyNotificationFlyStart", NOTIFICATION_DELAY},
              {"_moneyNotifications", {{{"ref", 115}}, {{"ref", 117}}}},
              {"_moneyNotificationFlyOffset", {0, 2, 0}},
              {"_moneyNotificationFlyTime", 0.5},
              {"_cathingAnimationLayerIndex", 2},
              {"_catchObject", {{"ref", 111}}},
              {"_moneyGatherer", {{"ref", 106}}},
              {"_limitations", limitations}}}};
        if (setup.uiNotificationAnimation) {
            wallet["fields"]["_uiNotificationAnimation"] = {{"ref", *setup.uiNotificationAnimation}};
        }
        return wallet;
    }

    static nlohmann::json PlayerObject(const PlayerSetup& setup) {
        nlohmann::json playerFields = {{"_followCamera", {{"ref", 205}}}, {"_directCamera", {{"ref", 204}}},
                                       {"_gatherer", {{"ref", 105}}},     {"_mover", {{"ref", 104}}},
                                       {"_catcher", {{"ref", 119}}},      {"_notAvailableDistance", 3}};
        if (setup.withThief) {
            playerFields["_thiefSpawner"] = {{"ref", 121}};
        }
        nlohmann::json components = {
            {{"type", "NavMeshAgent"}, {"id", 102}, {"fields", {{"_speed", 4}}}},
            {{"type", "Animator"}, {"id", 103}},
            {{"type", "PlayerMover"},
             {"id", 104},
             {"fields", {{"_agent", {{"ref", 102}}}, {"_animator", {{"ref", 103}}}}}},
            Wallet(setup),
            {{"type", "MoneyGatherer"},
             {"id", 106},
             {"fields", {{"_stack", {{"_startPoint", {{"ref", 110}}}}}}}},
            {{"type", "Player"}, {"id", 107}, {"fields", playerFields}}};
        if (setup.withCollider) {
            components.push_back({{"type", "SphereCollider"}, {"id", 108}, {"fields", {{"_radius", 0.4}}}});
        }
        return {{"name", "Player"},
                {"id", 100},
                {"children",
                 {{{"name", "PlayerHands"}, {"id", 110}, {"position", {0, 1, 0}}},
                  {{"name", "CatchObject"}, {"id", 111}},
                  {{"name", "MoneyText"}, {"id", 120}, {"components", {{{"type", "Text"}, {"id", 112}}}}},
                  {{"name", "GatherPlace"}, {"id", 113}, {"position", {0, 0, 1}}},
                  {{"name", "Label1"},
                   {"id", 114},
                   {"components",
                    {{{"type", "Text"}, {"id", 130}},
                     {{"type", "MoneyNotification"}, {"id", 115}, {"fields", {{"_text", {{"ref", 130}}}}}}}}},
                  {{"name", "Label2"},
                   {"id", 116},
                   {"components",
                    {{{"type", "Text"}, {"id", 131}},
                     {{"type", "MoneyNotification"}, {"id", 117}, {"fields", {{"_text", {{"ref", 131}}}}}}}}},
                  {{"name", "Catcher"},
                   {"id", 118},
                   {"active", false},
                   {"components",
                    {{{"type", "SphereCollider"}, {"fields", {{"_radius", 0.5}, {"_isTrigger", true}}}},
                     {{"type", "Catcher"}, {"id", 119}}}}}}},
                {"components", components}};
    }

    static nlohmann::json At(const std::string& name, int id, engine::Vector3 at) {
        return {{"name", name}, {"id", id}, {"position", {at.x, at.y, at.z}}};
    }

    static nlohmann::json ThiefPile(const std::string& name, int id, float z, int coins,
                                    const nlohmann::json& extraFields = nlohmann::json::object()) {
        nlohmann::json fields = {{"_consumableType", static_cast<int>(ConsumableType::Money)},
                                 {"_timeOffset", 0.1},
                                 {"_stacks", {{{"_maxSize", 60}, {"_startPoint", {{"ref", id + 1}}}}}},
                                 {"_usagePositions", {{{"ref", id + 2}}}},
                                 {"_initCount", coins}};
        fields.update(extraFields);
        return {
            {"name", name},
            {"id", id},
            {"position", {0, 0, z}},
            {"children", {At(name + " Stack", id + 1, {0, 0, z}), At(name + " Spot", id + 2, {0, 0, z - 1})}},
            {"components",
             {{{"type", "BoxCollider"}, {"fields", {{"_size", {3, 2, 3}}, {"_isTrigger", true}}}},
              {{"type", "MoneyStorage"}, {"id", id + 3}, {"fields", fields}}}}};
    }

    static nlohmann::json ThiefObjects(const PlayerSetup& setup) {
        nlohmann::json thiefFields = {{"_mover", {{"ref", 724}}},
                                      {"_gatherer", {{"ref", 725}}},
                                      {"_escapePoints", {{{"ref", 730}}, {{"ref", 731}}}},
                                      {"_runDelay", 1},
                                      {"_stealPercentage", 0.3}};
        thiefFields.update(setup.thiefFields);
        nlohmann::json spawnerFields = {{"_thief", {{"ref", 726}}},
                                        {"_storages", {{{"ref", 703}}, {{"ref", 713}}}},
                                        {"_loadPoints", {{{"ref", 740}}, {{"ref", 741}}}},
                                        {"_durationBetweenSpawn", 10},
                                        {"_showPlayerDelay", 0.5},
                                        {"_additionalSpawnDelay", 2},
                                        {"_probabilityToSpawn", 1},
                                        {"_player", {{"ref", 107}}},
                                        {"_directCamera", {{"ref", 204}}},
                                        {"_followCamera", {{"ref", 205}}},
                                        {"_distanceBetweenPlayerAndStorages", 8},
                                        {"_minimalMoneyCountForSpawn", 10}};
        spawnerFields.update(setup.spawnerFields);
        nlohmann::json thief = {
            {"name", "Thief"},
            {"id", 720},
            {"active", false},
            {"children", {At("Thief Hands", 721, {0, 1, 0})}},
            {"components",
             {{{"type", "SphereCollider"}, {"id", 722}, {"fields", {{"_radius", 0.3}}}},
              {{"type", "Animator"}, {"id", 723}},
              {{"type", "NPCMover"},
               {"id", 724},
               {"fields",
                {{"_animator", {{"ref", 723}}},
                 {"_stopDistance", 0.5},
                 {"_durationBetweenPathfinding", 0.1}}}},
              {{"type", "ThiefGatherer"},
               {"id", 725},
               {"fields",
                {{"_stack", {{"_maxSize", 1}, {"_startPoint", {{"ref", 721}}}}}, {"_jumpTime", 0.1}}}},
              {{"type", "Thief"}, {"id", 726}, {"fields", thiefFields}}}}};
        return {ThiefPile("Far Pile", 700, 12, setup.farPileCoins, setup.farPileFields),
                ThiefPile("Back Pile", 710, -6, setup.backPileCoins),
                thief,
                At("Escape A", 730, {30, 0, 12}),
                At("Escape B", 731, {-30, 0, 12}),
                At("Far Load", 740, {4, 0, 12}),
                At("Back Load", 741, {4, 0, -6}),
                {{"name", "ThiefSpawner"},
                 {"id", 212},
                 {"components", {{{"type", "ThiefSpawner"}, {"id", 121}, {"fields", spawnerFields}}}}}};
    }

    // The level's own context binds the player and the cameras.
    static nlohmann::json Level(const PlayerSetup& setup) {
        nlohmann::json rig = {
            {"name", "Main Camera"},
            {"id", 201},
            {"position", {0, 10, -10}},
            {"components",
             {{{"type", "Camera"}, {"id", 203}, {"fields", {{"_fieldOfView", 60}}}},
              {{"type", "DirectCamera"},
               {"id", 204},
               {"fields",
                {{"_target", {{"ref", 100}}},
                 {"_speed", 10},
                 {"_beforeMovingDuration", 1},
                 {"_lookingDuration", 2},
                 {"_afterMovingDuration", 1}}}},
              {{"type", "FollowCamera"},
               {"id", 205},
               {"fields",
                {{"_target", {{"ref", 100}}}, {"_camera", {{"ref", 207}}}, {"_cameraSpeed", 5}}}}}}};
        nlohmann::json follow = {
            {"name", "Follow"},
            {"id", 206},
            {"components", {{{"type", "VirtualCamera"}, {"id", 207}, {"fields", {{"_priority", 10}}}}}}};
        nlohmann::json children = {PlayerObject(setup),
                                   rig,
                                   follow,
                                   {{"name", "Far"}, {"id", 210}, {"position", {10, 0, 0}}},
                                   {{"name", "Near"}, {"id", 211}, {"position", {1, 0, 1}}}};
        for (const auto& object : setup.levelObjects) {
            children.push_back(object);
        }
        if (setup.withThief) {
            for (const nlohmann::json& object : ThiefObjects(setup)) {
                children.push_back(object);
            }
        }
        nlohmann::json bindings = {{"_player", {{"ref", 107}}},
                                   {"_directCamera", {{"ref", 204}}},
                                   {"_followCamera", {{"ref", 205}}},
                                   {"_camera", {{"ref", 203}}}};
        bindings.update(setup.bindings);
        return {
            {"name", "Level"},
            {"id", 200},
            {"components", {{{"type", "ObjectContext"}}, {{"type", "BindInstaller"}, {"fields", bindings}}}},
            {"children", children}};
    }
};
