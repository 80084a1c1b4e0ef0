#pragma once

#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameSceneChecks.h"
#include "game/foundation/Animations/UINotificationAnimation.h"
#include "game/foundation/SaveSystem/Saver.h"
#include "game/goods/PlayerFixture.h"
#include "game/interface/upgrades/UpgradePlate.h"
#include "game/interface/upgrades/UpgradePlateSorter.h"
#include "game/progression/IUpgradable.h"
#include "game/progression/upgrades/UpgradableObjectInfo.h"

#include <string>
#include <utility>
#include <vector>

// Receives the values of its lines, and notes at each what its record held then.
class FakeUpgradable final : public engine::Component, public IUpgradable {
  public:
    struct Stored {
        int speed, capacity;
        bool operator==(const Stored&) const = default;
    };

    void UpgradeSpeed(float speedValue) override {
        speeds.push_back(speedValue);
        Note();
    }
    void UpgradeCapacity(int capacityValue) override {
        capacities.push_back(capacityValue);
        Note();
    }

    static void Describe(engine::TypeBuilder<FakeUpgradable>&) {}

    std::string saveName;
    std::vector<float> speeds;
    std::vector<int> capacities;
    std::vector<Stored> storedAtPush;

  private:
    void Note() {
        UpgraderModel model;
        SaveSystem::Saver::Load(saveName, model);
        storedAtPush.push_back({model._currentSpeedLevel, model._currentCapacityLevel});
    }
};

// Holds the lines of one thing as an upgrader would, read from the scene.
class LineHolder final : public engine::Component {
  public:
    UpgradableObjectInfo _info;

    template <class B> static void Describe(B& t) { t.Field("_info", &LineHolder::_info); }
};

struct LineSpec {
    std::vector<float> values;
    std::vector<int> costs;
};

struct ThingSpec {
    LineSpec speed{{1, 2, 3, 4, 5}, {0, 10, 20, 30, 40}};
    LineSpec capacity{{3, 4, 5, 6, 7}, {0, 15, 25, 35, 45}};
    // The lines are linked to the rows of their plate.
    bool withPanels = true;
    // The plate takes its capacity row for its speed row and back.
    bool rowsSwapped = false;
};

// The player scene with an upgrades window: a sorter ("Window") whose children are one locked
// plate per thing, each with a speed and a capacity row under "Upgrades", and the HUD's upgrade
// notification, played by the wallet, that punches "Upgrades Entry". Thing k is "Thing k"; its plate
// is "Plate k", its rows "Speed k" and "Capacity k", each with a level label, a buy button with a
// price label, a free and a maxed state and a mark ("Speed k Mark").
class UpgradeFixture : public PlayerFixture {
  protected:
    static constexpr int SORTER = 501;
    static constexpr int SORTER_MARK = 511;
    static constexpr int NOTIFICATION = 521;

    UpgradeFixture() { UpgradeFixture::SetUpEngine(); }

    // Every scene of the fixture keeps the game's scene rules.
    void SetUpEngine() override {
        _engine->Types().Register<FakeUpgradable>("FakeUpgradable");
        _engine->Types().Register<LineHolder>("LineHolder");
        InstallGameSceneCheck(_engine.Get());
    }

    void LoadThings(std::vector<ThingSpec> things, int money = 0) {
        PlayerSetup setup;
        setup.initCost = money;
        setup.uiNotificationAnimation = NOTIFICATION;
        if (_menu) {
            setup.bindings["_menu"] = {{"ref", *_menu}};
        }
        nlohmann::json plates = nlohmann::json::array();
        setup.levelObjects = nlohmann::json::array();
        for (std::size_t k = 0; k < things.size(); ++k) {
            plates.push_back(Plate(static_cast<int>(k), things[k].rowsSwapped));
        }
        setup.levelObjects.push_back({{"name", "Window"},
                                      {"id", 500},
                                      {"components",
                                       {{{"type", "UpgradePlateSorter"},
                                         {"id", SORTER},
                                         {"fields", {{"_notification", {{"ref", 510}}}}}}}},
                                      {"children", plates}});
        setup.levelObjects.push_back({{"name", "Sorter Mark"}, {"id", 510}});
        setup.levelObjects.push_back({{"name", "Upgrades Entry"},
                                      {"id", 520},
                                      {"components",
                                       {{{"type", "UINotificationAnimation"},
                                         {"id", NOTIFICATION},
                                         {"fields",
                                          {{"_origin", {{"ref", 520}}},
                                           {"_duration", 0.5},
                                           {"_punchStrength", {0.3, 0.3, 0.3}},
                                           {"_vibrato", 3},
                                           {"_notificitionIdentificator", {{"ref", 522}}},
                                           {"_sorters", {{{"ref", SORTER}}}}}}}}},
                                      {"children", {{{"name", "Entry Mark"}, {"id", 522}}}}});
        for (std::size_t k = 0; k < things.size(); ++k) {
            setup.levelObjects.push_back(Thing(static_cast<int>(k), things[k]));
        }
        for (const auto& object : _extraObjects) {
            setup.levelObjects.push_back(object);
        }
        if (_player) {
            _setup = setup;
            Restart(true);
        } else {
            LoadPlayer(setup);
        }
    }

    // More objects of the level, after the things, and the id of the HUD menu among them.
    nlohmann::json _extraObjects = nlohmann::json::array();
    std::optional<int> _menu;

    static std::string KeyOf(int k) { return "Thing " + std::to_string(k); }
    UpgradableObjectInfo& Info(int k) { return Get<LineHolder>(KeyOf(k))._info; }
    FakeUpgradable& Fake(int k) { return Get<FakeUpgradable>(KeyOf(k)); }
    UpgradePlateSorter& Sorter() { return Get<UpgradePlateSorter>("Window"); }
    UpgradePlate& Plate(int k) { return Get<UpgradePlate>("Plate " + std::to_string(k)); }
    // Sets the thing up under its own key, as its upgrader does at creation.
    void Init(int k) {
        Fake(k).saveName = KeyOf(k);
        Info(k).UpgradableObject = &Fake(k);
        Info(k).Init(KeyOf(k));
    }
    void Store(int k, int speed, int capacity) {
        UpgraderModel model;
        model._currentSpeedLevel = speed;
        model._currentCapacityLevel = capacity;
        SaveSystem::Saver::SaveAsync(model, KeyOf(k));
    }
    UpgraderModel Record(int k) {
        UpgraderModel model;
        SaveSystem::Saver::Load(KeyOf(k), model);
        return model;
    }
    // The wallet holds `amount` afterwards; the change is announced as a payment's is.
    void SetMoney(int amount) { _wallet->Pay(BigIdleInt(Money() - amount)); }

    // The row "<line> k": its level, price label, button and states.
    std::string LevelLabel(const std::string& row) { return Get<engine::Text>(row + " Level").GetText(); }
    std::string PriceLabel(const std::string& row) { return Get<engine::Text>(row + " Price").GetText(); }
    engine::Button& BuyButton(const std::string& row) { return Get<engine::Button>(row + " Buy"); }
    bool Shown(const std::string& name) { return Object(name).ActiveSelf(); }
    // The plates in child order of the window.
    std::vector<std::string> PlateOrder() {
        std::vector<std::string> names;
        for (engine::Transform* child : Object("Window").GetTransform().Children()) {
            names.push_back(child->GetGameObject().Name());
        }
        return names;
    }
    // The entry's punch is running.
    bool Punching() {
        return _engine->Tweens().Find(Get<UINotificationAnimation>("Upgrades Entry").AnimationSequence());
    }

  protected:
    // Capacity values are whole numbers in a scene.
    static nlohmann::json Line(const LineSpec& line, std::optional<int> panel, bool whole) {
        nlohmann::json values = line.values;
        if (whole) {
            values = std::vector<int>(line.values.begin(), line.values.end());
        }
        nlohmann::json j = {{"_valueOnlevels", values}, {"_costs", line.costs}};
        if (panel) {
            j["_upgradePanel"] = {{"ref", *panel}};
        }
        return j;
    }

    static nlohmann::json Thing(int k, const ThingSpec& thing) {
        int id = 3000 + k * 10;
        int plate = PlateId(k);
        std::optional<int> speedPanel, capacityPanel;
        if (thing.withPanels) {
            speedPanel = plate + 11;
            capacityPanel = plate + 31;
        }
        nlohmann::json info = {{"_speedUpgradeInfo", Line(thing.speed, speedPanel, false)},
                               {"_capacityUpgradeInfo", Line(thing.capacity, capacityPanel, true)},
                               {"_upgradePlate", {{"ref", plate + 1}}},
                               {"_upgadeSorter", {{"ref", SORTER}}}};
        return {{"name", KeyOf(k)},
                {"id", id},
                {"components",
                 {{{"type", "FakeUpgradable"}, {"id", id + 1}},
                  {{"type", "LineHolder"}, {"id", id + 2}, {"fields", {{"_info", info}}}}}}};
    }

    static int PlateId(int k) { return 1000 + k * 100; }

    static nlohmann::json Plate(int k, bool rowsSwapped) {
        int id = PlateId(k);
        std::string n = std::to_string(k);
        int speedRow = rowsSwapped ? id + 31 : id + 11;
        int capacityRow = rowsSwapped ? id + 11 : id + 31;
        nlohmann::json fields = {{"_icon", {{"ref", id + 3}}},
                                 {"_lockObjects", {{{"ref", id + 5}}}},
                                 {"_speedPanel", {{"ref", speedRow}}},
                                 {"_capacityPanel", {{"ref", capacityRow}}},
                                 {"_lockState", true}};
        return {
            {"name", "Plate " + n},
            {"id", id},
            {"components", {{{"type", "UpgradePlate"}, {"id", id + 1}, {"fields", fields}}}},
            {"children",
             {{{"name", "Icon " + n}, {"id", id + 2}, {"components", {{{"type", "Image"}, {"id", id + 3}}}}},
              {{"name", "Buy Area " + n}, {"id", id + 5}, {"active", false}},
              {{"name", UpgradePlate::PANELS_PARENT},
               {"id", id + 4},
               {"children", {Panel("Speed " + n, id + 10), Panel("Capacity " + n, id + 30)}}}}}};
    }

    // Object `id`, its panel `id + 1`.
    static nlohmann::json Panel(const std::string& row, int id) {
        auto label = [](const std::string& name, int object) {
            return nlohmann::json{
                {"name", name}, {"id", object}, {"components", {{{"type", "Text"}, {"id", object + 1}}}}};
        };
        nlohmann::json button = {{"name", row + " Buy"},
                                 {"id", id + 6},
                                 {"components", {{{"type", "Button"}, {"id", id + 7}}}},
                                 {"children", {label(row + " Price", id + 8)}}};
        return {{"name", row},
                {"id", id},
                {"components",
                 {{{"type", "UpgradePanel"},
                   {"id", id + 1},
                   {"fields",
                    {{"_levelText", {{"ref", id + 3}}},
                     {"_buttonText", {{"ref", id + 9}}},
                     {"_buttonMoney", {{"ref", id + 7}}},
                     {"_freeMoney", {{"ref", id + 12}}},
                     {"_maxedMoney", {{"ref", id + 13}}},
                     {"_notification", {{"ref", id + 14}}}}}}}},
                {"children",
                 {label(row + " Level", id + 2),
                  button,
                  {{"name", row + " Free"}, {"id", id + 12}, {"active", false}},
                  {{"name", row + " Maxed"}, {"id", id + 13}, {"active", false}},
                  {{"name", row + " Mark"}, {"id", id + 14}, {"active", false}}}}};
    }
};
