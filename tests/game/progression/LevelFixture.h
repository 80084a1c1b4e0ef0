#pragma once

#include "FakeWorker.h"
#include "QuestFixture.h"
#include "engine/serial/DateTimeValue.h"
#include "engine/ui/Text.h"
#include "game/interface/LevelPlate.h"
#include "game/interface/analytics/Analizer.h"
#include "game/progression/levels/Level.h"

#include <string>
#include <vector>

// One upgrade line of the counted upgrader: its number of levels, and its first price.
struct LevelLine {
    int levels = 1;
    int firstPrice = 0;
};

// The quest scene with the level list of a game of two levels, under build index 1 unless told:
// the level-choice window ("Level Window", closed) with plate k for level k, the opening-reward
// window (closed), the HUD's levels mark, and the analytics builder kept across loads. The level pays 1000 at
// most every 600 s and 100 on its first visit; its chain has one step. With `upgrader` set, the list counts
// the lines of "Counter Upgrader" on a mill, building lines first, then those of the mill's assistant.
class LevelFixture : public QuestFixture {
  protected:
    static constexpr int MAX_REWARD = 1000;
    static constexpr int COUNTDOWN = 600;
    static constexpr int OPENING_REWARD = 100;
    static constexpr int PLATES = 2;

    LevelFixture() { SetUpLevelEngine(); }
    void SetUpEngine() override {
        QuestFixture::SetUpEngine();
        SetUpLevelEngine();
    }

    void LoadLevel(int buildIndex = 1, std::vector<StepSetup> steps = {StepSetup{}}) {
        _buildIndex = buildIndex;
        _moreObjects = LevelObjects();
        LoadQuest(std::move(steps));
    }

    // Leaves the scene (its list writes every record), stores these records over what it wrote and
    // starts the scene again.
    void ResumeWith(const std::vector<LevelModel>& records) {
        SwitchScene();
        for (const LevelModel& record : records) {
            SaveSystem::Saver::SaveAsync(record, LevelPlate::SaveKey(record._level));
        }
        Resume();
    }

    static LevelModel Unlocked(int level, float progress, int secondsLeft) {
        LevelModel record;
        record._level = level;
        record._progress = progress;
        record._timeToReward = secondsLeft;
        record._maxTimeToReward = COUNTDOWN;
        record._reward = MAX_REWARD;
        record._isUnlcok = true;
        record._isFirstTimeVisited = true;
        return record;
    }
    static engine::DateTimeValue SecondsAgo(int seconds) {
        engine::DateTimeValue now = engine::DateTimeValue::Now();
        return {now.TicksValue() - std::int64_t{seconds} * 10'000'000, now.Kind()};
    }
    static LevelModel Stored(int level) {
        LevelModel record;
        SaveSystem::Saver::Load(LevelPlate::SaveKey(level), record);
        return record;
    }

    ::Level& Levels() { return Get<::Level>("Levels"); }
    LevelPlate& PlateOf(int level) { return Get<LevelPlate>(PlateName(level)); }
    void OpenWindow() { Object("Level Window").SetActive(true); }
    void CloseWindow() { Object("Level Window").SetActive(false); }
    bool Shown(const std::string& name) { return Object(name).ActiveInHierarchy(); }
    bool PlateShown(int level, const std::string& part) { return Shown(PlateName(level) + " " + part); }
    // The mark sits in the window, so it counts as lit while the window is closed too.
    bool MarkLit(int level) { return Object(PlateName(level) + " Mark").ActiveSelf(); }
    std::string PlateText(int level, const std::string& part) {
        return Get<engine::Text>(PlateName(level) + " " + part).GetText();
    }
    // The countdown's seconds as the plate shows them.
    int SecondsShown(int level) {
        std::string text = PlateText(level, "Time");
        int h = 0, m = 0, s = 0;
        std::sscanf(text.c_str(), "%d:%d:%d", &h, &m, &s);
        return h * 3600 + m * 60 + s;
    }
    int LevelReports() {
        int count = 0;
        for (const engine::LogEntry& entry : _engine.Log()) {
            count += entry.message.rfind("level_finish : ", 0) == 0 ? 1 : 0;
        }
        return count;
    }

    bool _withUpgrader = false;
    // An exit zone at (0, 0, 40), after the level list, and the type of the pointer it shows.
    bool _withExit = false;
    std::string _exitPointer;
    // Speed and capacity of the building, then of the assistant.
    std::vector<LevelLine> _lines{4};

  private:
    // The assistant's type, and the analytics builder kept across loads, as the boot scene keeps it.
    void SetUpLevelEngine() {
        _engine->Types().Register<FakeWorker>("FakeWorker");
        _engine->CreateObject("Analizer").AddComponent<Analizer>();
    }

    static std::string PlateName(int level) { return "Plate " + std::to_string(level); }

    static nlohmann::json Child(const std::string& name, int id, const char* type = nullptr,
                                bool active = true) {
        nlohmann::json object = {{"name", name}, {"id", id}, {"active", active}};
        if (type) {
            object["components"] = {{{"type", type}, {"id", id + 1}}};
        }
        return object;
    }

    static nlohmann::json Plate(int level) {
        int id = 2000 + 100 * level;
        std::string name = PlateName(level);
        nlohmann::json fields = {{"_slider", Ref(id + 3)},          {"_compliteText", Ref(id + 5)},
                                 {"_rewardText", Ref(id + 7)},      {"_timerTextToReward", Ref(id + 11)},
                                 {"_timerObject", Ref(id + 8)},     {"_lockedObject", Ref(id + 12)},
                                 {"_unlockedObject", Ref(id + 13)}, {"_icon", Ref(id + 15)},
                                 {"_moneyButton", Ref(id + 17)},    {"_adButton", Ref(id + 19)},
                                 {"_notification", Ref(id + 20)}};
        nlohmann::json timer = Child(name + " Timer", id + 8);
        timer["children"] = {Child(name + " Time", id + 10, "Text")};
        return {{"name", name},
                {"id", id},
                {"components", {{{"type", "LevelPlate"}, {"id", id + 1}, {"fields", fields}}}},
                {"children",
                 {Child(name + " Slider", id + 2, "Slider"), Child(name + " Percent", id + 4, "Text"),
                  Child(name + " Reward", id + 6, "Text"), timer, Child(name + " Locked", id + 12),
                  Child(name + " Unlocked", id + 13), Child(name + " Icon", id + 14, "Image"),
                  Child(name + " Collect", id + 16, "Button"), Child(name + " Advert", id + 18, "Button"),
                  Child(name + " Mark", id + 20, nullptr, false)}}};
    }

    static nlohmann::json Line(const LevelLine& line) {
        std::vector<int> values(static_cast<std::size_t>(line.levels), 1);
        std::vector<int> costs(static_cast<std::size_t>(line.levels), 10);
        costs.front() = line.firstPrice;
        return {{"_valueOnlevels", values}, {"_costs", costs}};
    }

    // The mill's upgrader, with the mill and its assistant (not hired).
    nlohmann::json Upgrader() const {
        nlohmann::json mill = {
            {"name", "Mill"},
            {"id", 816},
            {"components", {{{"type", "FlourFabric"}, {"id", 817}, {"fields", {{"_produceTime", 3}}}}}}};
        nlohmann::json assistant = {{"name", "Assistant"},
                                    {"id", 818},
                                    {"active", false},
                                    {"components", {{{"type", "FakeWorker"}, {"id", 819}}}}};
        nlohmann::json upgrader = {
            {"name", "Counter Upgrader"},
            {"id", 820},
            {"components",
             {{{"type", "FabricUpgrader"},
               {"id", 821},
               {"fields",
                {{"_fabric", Ref(817)},
                 {"_worker", Ref(819)},
                 {"_buildingInfo",
                  {{"_speedUpgradeInfo", Line(_lines[0])}, {"_capacityUpgradeInfo", Line(_lines[1])}}},
                 {"_helperWorkerInfo",
                  {{"_speedUpgradeInfo", Line(_lines[2])}, {"_capacityUpgradeInfo", Line(_lines[3])}}}}}}}}};
        return {mill, assistant, upgrader};
    }

    nlohmann::json LevelObjects() const {
        nlohmann::json plates = nlohmann::json::array();
        nlohmann::json plateRefs = nlohmann::json::array();
        for (int level = 1; level <= PLATES; ++level) {
            plates.push_back(Plate(level));
            plateRefs.push_back(Ref(2000 + 100 * level + 1));
        }
        nlohmann::json window = Child("Level Window", 800, nullptr, false);
        window["children"] = plates;
        nlohmann::json upgraders = nlohmann::json::array();
        nlohmann::json objects = {window, Child("Opening Reward", 810, nullptr, false),
                                  Child("Levels Mark", 812)};
        if (_withUpgrader) {
            for (const nlohmann::json& object : Upgrader()) {
                objects.push_back(object);
            }
            upgraders.push_back(Ref(821));
        }
        objects.push_back({{"name", "Levels"},
                           {"id", 830},
                           {"components",
                            {{{"type", "Level"},
                              {"id", 831},
                              {"fields",
                               {{"_plates", plateRefs},
                                {"_rewardSpawner", Ref(321)},
                                {"_openLevelReward", OPENING_REWARD},
                                {"_quest", Ref(QUEST)},
                                {"_upgraders", upgraders},
                                {"_maxRewardOnLevel", MAX_REWARD},
                                {"_timeToGetReward", COUNTDOWN},
                                {"_levelChangerUI", Ref(800)},
                                {"_uiMenu", Ref(401)},
                                {"_rewardNotification", Ref(810)},
                                {"_notification", Ref(812)}}}}}}});
        if (_withExit) {
            nlohmann::json exitFields = {
                {"_activationZone", Ref(841)}, {"_player", Ref(107)}, {"_level", Ref(831)}};
            if (!_exitPointer.empty()) {
                objects.push_back({{"name", "Exit Pointer"},
                                   {"id", 844},
                                   {"components", {{{"type", _exitPointer}, {"id", 845}}}}});
                exitFields["_pointer"] = Ref(845);
            }
            objects.push_back({{"name", "Exit"},
                               {"id", 840},
                               {"position", {0, 0, 40}},
                               {"components",
                                {{{"type", "BoxCollider"}, {"fields", {{"_isTrigger", true}}}},
                                 {{"type", "TriggerActivationZone"}, {"id", 841}},
                                 {{"type", "Transition.Transition"}, {"id", 842}, {"fields", exitFields}}}}});
        }
        return objects;
    }
};
