/*
 * Builds a level around one bonus offer and gives tests the actions a player would take on it:
 * standing in the zone, watching the ad, declining. LoadBonus loads the ad manager's scene first
 * and the level after it, with parts joined by fixed numeric ids. A journal component beside the
 * bonus collects its events, which tests compare as an ordered list. An offer has to be prepared
 * by the test before standing, and the popup has to be open before watching or declining.
 */
#pragma once

#include "engine/services/AdMediation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/goods/PlayerFixture.h"
#include "game/goods/zones/PlayerStandingActivationZone.h"
#include "game/interface/AdsObjects.h"
#include "game/interface/BonusRewardMenu.h"
#include "game/interface/ads/AdsManager.h"
#include "game/progression/bonus/BaseBonusWithButtonActivator.h"
#include "game/progression/bonus/BaseBonusWithGroundActivator.h"

#include <fstream>
#include <string>
#include <vector>

// Writes down the events of the bonus it sits on, as "prepare", "activate", "deactivate" and
// "finish".
class BonusJournal final : public engine::Component {
  public:
    void Awake() override {
        // Found by the base type, so one journal serves floor and button bonuses alike. The object
        // must carry a bonus, as the pointer is used unchecked.
        auto* bonus = GetGameObject().GetComponent<BaseBonus>();
        bonus->PrepareEvent.Subscribe(this, &BonusJournal::Prepared);
        bonus->ActivateEvent.Subscribe(this, &BonusJournal::Activated);
        bonus->DeactivateEvent.Subscribe(this, &BonusJournal::Deactivated);
        bonus->FinishEvent.Subscribe(this, &BonusJournal::Finished);
    }

    static void Describe(engine::TypeBuilder<BonusJournal>&) {}

    std::vector<std::string> events;

  private:
    void Prepared(BaseBonus&) { events.push_back("prepare"); }
    void Activated(BaseBonus&) { events.push_back("activate"); }
    void Deactivated(BaseBonus&) { events.push_back("deactivate"); }
    void Finished(BaseBonus&) { events.push_back("finish"); }
};

// Adds no behaviour to its base; it gives scene files a type name to create, with the base's
// fields described through Base.
class TestFloorBonus final : public BaseBonusWithGroundActivator {
  public:
    static void Describe(engine::TypeBuilder<TestFloorBonus>& t) { t.Base<BaseBonusWithGroundActivator>(); }
};

class TestButtonBonus final : public BaseBonusWithButtonActivator {
  public:
    static void Describe(engine::TypeBuilder<TestButtonBonus>& t) { t.Base<BaseBonusWithButtonActivator>(); }
};

// What one test changes about the level. The extra fields override the defaults of the same name,
// while the extra components and objects are added to the standard ones.
struct FloorSetup {
    // Where the spawn points are, in list order.
    std::vector<engine::Vector3> points{{2, 0, 0}, {0, 0, 5}, {0, 0, -5}};
    // Seconds the effect lasts once granted.
    float duration = 60;
    // Seconds an offer stays on the floor before it runs out.
    float deactivateTime = 20;
    std::string type = "TestFloorBonus";
    nlohmann::json fields = nlohmann::json::object();
    // More components of the bonus's object.
    nlohmann::json components = nlohmann::json::array();
    // More objects of the level.
    nlohmann::json objects = nlohmann::json::array();
};

// The player at the origin, the ad manager of a boot scene, the bonus popup ("Popup", its watch
// button "Watch", the decline button "Decline", the icon "Icon"), and one floor bonus, "Bonus", at
// the origin too: its zone "Zone" (1 s standing), plain spawn points "Points" and two models, "Model
// 0" and "Model 1" with the icons "icon0" and "icon1".
class FloorBonusFixture : public PlayerFixture {
  protected:
    // The constructor registers the types itself, because a virtual call made while the base is
    // being constructed would not reach the override below.
    FloorBonusFixture() { RegisterTestTypes(); }

    void SetUpEngine() override { RegisterTestTypes(); }

    void LoadBonus(const FloorSetup& floor = {}) {
        std::ofstream(_folder.Path() / "Boot.json")
            << nlohmann::json{{"name", "Boot"}, {"objects", nlohmann::json::array({AdsManagerObject(900)})}}
                   .dump();
        _engine->Scenes().LoadSceneFile((_folder.Path() / "Boot.json").string());
        // One step with the boot scene lets the ad manager start before the level's bonus and
        // popup need it.
        Step();
        PlayerSetup setup;
        setup.levelObjects = {PopupObject(),  ZoneObject(),   PointsObject(floor.points),
                              ModelObject(0), ModelObject(1), BonusObject(floor)};
        for (const auto& object : floor.objects) {
            setup.levelObjects.push_back(object);
        }
        LoadPlayer(setup);
    }

    // Until the first ad has loaded.
    void WaitForFirstAd() { StepSeconds(engine::AdMediation::LOAD_SECONDS + 0.1f); }
    // Runs at 60 steps a second. Adding a half rounds to the nearest step, so 0.2 s gives 12 steps
    // even if the float product falls slightly short.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }
    engine::AdMediation& Service() { return _engine->Module<engine::AdMediation>(); }
    AdsManagement::AdsManager& Manager() {
        return *AdsManagement::AdsManager::AdsManagerInstance(_engine.Get());
    }

    BaseBonusWithGroundActivator& Floor() { return Get<BaseBonusWithGroundActivator>("Bonus"); }
    std::vector<std::string>& Events(const std::string& name = "Bonus") {
        return Get<BonusJournal>(name).events;
    }
    PlayerStandingActivationZone& TheZone() { return Get<PlayerStandingActivationZone>("Zone"); }
    AvailablePositions& ThePoints() { return Get<AvailablePositions>("Points"); }
    // Reads the object's own switch and ignores its parents, so "Watch Loading" can count as shown
    // while the popup around it is closed.
    bool Shown(const std::string& name) { return Object(name).ActiveSelf(); }
    // The player has stood in the zone for its whole duration.
    void Stand() {
        // Calls the zone directly instead of stepping through the standing time, so none of the
        // offer's time is used up.
        TheZone().EnterZone();
        TheZone().Activate();
    }
    // Presses the popup's watch button and lets the ad run to its close.
    void Watch(const engine::AdShowScript& script = {}) {
        // The script has to be queued before the click, since the click is what starts the ad.
        Service().ScriptShows(engine::AdFormat::Rewarded, {script});
        Get<engine::Button>("Watch").Click();
        Step(3);
    }
    void Decline() {
        // The decline button appears only after the delay, so this waits just past it: 2.1 s, or
        // 126 steps.
        StepSeconds(DECLINE_DELAY + 0.1f);
        Get<engine::Button>("Decline").Click();
    }

    // Also written into the popup's fields, so the wait in Decline and the popup's own delay stay
    // equal.
    static constexpr float DECLINE_DELAY = 2;

    // An ad button: a button (`firstId` + 1) and its ad look (`firstId` + 2), with the images
    // "<name> Ads", "<name> Text" and "<name> Loading".
    static nlohmann::json AdButtonObject(const std::string& name, int firstId) {
        // Takes six ids in a row, which must be free in the scene: "Watch" starts at 812 and uses
        // 812 to 817.
        return Node(name, firstId,
                    {{{"type", "Button"}, {"id", firstId + 1}},
                     {{"type", "AdsGetButton"},
                      {"id", firstId + 2},
                      {"fields",
                       {{"_button", Ref(firstId + 1)},
                        {"_adsImage", Ref(firstId + 3)},
                        {"_adsText", Ref(firstId + 4)},
                        {"_loadingImage", Ref(firstId + 5)}}}}},
                    {{{"name", name + " Ads"}, {"id", firstId + 3}},
                     {{"name", name + " Text"}, {"id", firstId + 4}},
                     {{"name", name + " Loading"}, {"id", firstId + 5}, {"active", false}}});
    }

    // The id may belong to an object or to a component; the popup's fields use both kinds.
    static nlohmann::json Ref(int id) { return {{"ref", id}}; }
    static nlohmann::json Node(const std::string& name, int id, nlohmann::json components,
                               nlohmann::json children = nlohmann::json::array()) {
        return {{"name", name}, {"id", id}, {"components", components}, {"children", children}};
    }

  private:
    void RegisterTestTypes() {
        _engine->Types().Register<BonusJournal>("BonusJournal");
        _engine->Types().Register<TestFloorBonus>("TestFloorBonus");
        _engine->Types().Register<TestButtonBonus>("TestButtonBonus");
    }

    static nlohmann::json PopupObject() {
        nlohmann::json watch = AdButtonObject("Watch", 812);
        // The reward field refers to 814, the ad look of "Watch", and not to its plain button 813.
        nlohmann::json popup = Node("Popup", 800,
                                    {{{"type", "BonusRewardMenu"},
                                      {"id", 801},
                                      {"fields",
                                       {{"_rewardPanel", Ref(800)},
                                        {"_buttonIntersition", Ref(811)},
                                        {"_buttonReward", Ref(814)},
                                        {"_rewardDescription", Ref(803)},
                                        {"_questIcon", Ref(805)},
                                        {"_durationToShowGatherButton", DECLINE_DELAY}}}}},
                                    {Node("Description", 802, {{{"type", "Text"}, {"id", 803}}}),
                                     Node("Icon", 804, {{{"type", "Image"}, {"id", 805}}}),
                                     Node("Decline", 810, {{{"type", "Button"}, {"id", 811}}}), watch});
        // Starts closed, so seeing it open proves that the bonus opened it.
        popup["active"] = false;
        return popup;
    }

    static nlohmann::json ZoneObject() {
        nlohmann::json zone = Node("Zone", 820,
                                   {{{"type", "PlayerStandingActivationZone"},
                                     {"id", 821},
                                     {"fields", {{"_durationToActivate", 1}}}}});
        // Starts off for the same reason: only a placed offer should switch it on.
        zone["active"] = false;
        return zone;
    }

    static nlohmann::json PointsObject(const std::vector<engine::Vector3>& points) {
        nlohmann::json children = nlohmann::json::array();
        nlohmann::json refs = nlohmann::json::array();
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Ids count up from 831, so three points take 831 to 833. The models begin at 840,
            // which leaves room for nine points at most. With no points both lists stay empty.
            const int id = 831 + static_cast<int>(i);
            children.push_back({{"name", "Point " + std::to_string(i)},
                                {"id", id},
                                {"position", {points[i].x, points[i].y, points[i].z}}});
            refs.push_back(Ref(id));
        }
        return Node("Points", 829,
                    {{{"type", "AvailablePositions"}, {"id", 830}, {"fields", {{"_positions", refs}}}}},
                    children);
    }

    static nlohmann::json ModelObject(int index) {
        // The bonus lists ids 840 and 841 in the same order as its icons, so "icon0" belongs to
        // "Model 0".
        return {{"name", "Model " + std::to_string(index)}, {"id", 840 + index}, {"active", false}};
    }

    static nlohmann::json BonusObject(const FloorSetup& floor) {
        nlohmann::json fields = {{"_bonusName", "Speed"},
                                 {"_duration", floor.duration},
                                 {"_deactivateTime", floor.deactivateTime},
                                 {"_activationZone", Ref(821)},
                                 {"_positions", Ref(830)},
                                 {"_rewardMenu", Ref(801)},
                                 {"_models", {Ref(840), Ref(841)}},
                                 {"_icons", {"icon0", "icon1"}}};
        // Must come after the defaults so that the test's values win. A key is replaced whole, and
        // a null value takes the reference away, as with {"_positions", nullptr}.
        fields.update(floor.fields);
        nlohmann::json components = {{{"type", floor.type}, {"id", 851}, {"fields", fields}},
                                     {{"type", "BonusJournal"}, {"id", 852}}};
        // Extra components follow the bonus and its journal; ids 850 to 852 are already taken.
        components.insert(components.end(), floor.components.begin(), floor.components.end());
        return Node("Bonus", 850, components);
    }
};
