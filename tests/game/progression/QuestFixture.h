/*
 * Builds, as JSON, a scene with a quest chain, its panel, bar and reward window, and gives tests
 * the calls to load it, load it again and read its state. LoadQuest keeps the steps, QuestObjects
 * turns them into objects, and Chain links them by component id. The save keys come from the same
 * id arithmetic, so ids, references and StepKey must change together. Records for a resume are
 * written between a load and Resume. Extra objects and bindings must be set before LoadQuest,
 * which reads them while it puts the scene together.
 */
#pragma once

#include "RewardFixture.h"
#include "engine/ui/Slider.h"
#include "game/foundation/SaveSystem/Saver.h"
#include "game/interface/RewardMenu.h"
#include "game/interface/UIMenu.h"
#include "game/progression/quests/BaseTutorialPart.h"
#include "game/progression/quests/Quest.h"
#include "game/progression/quests/QuestPanel.h"

#include <string>
#include <vector>

// A step that finishes when the test says so.
class TestStep final : public BaseTutorialPart {
  public:
    // Gives tests a public way to call the base step's Activate, so that a step can be finished
    // without a real game condition.
    void Finish() { Activate(); }

    template <class B> static void Describe(B& t) { t.template Base<BaseTutorialPart>(); }
};

// One step of the chain as the scene gives it.
struct StepSetup {
    // Zero also switches "_withReward" off, so such a step is set up as one without a reward.
    int reward = 0;
    bool skipable = false;
    bool withoutCameraMove = false;
    // Another kind of step, with its own fields.
    std::string type = "TestStep";
    // Merged over the standard fields last, so a key given here replaces the one Chain would
    // write.
    nlohmann::json fields = nlohmann::json::object();
};

// A saved step record.
struct StepRecord {
    // 0 is an open step and BaseTutorialPart::FINISHED a finished one. The resume tests also use 1
    // with inProgress still set, for a step whose condition held before it was closed.
    float progress = 0;
    bool inProgress = false;
    bool rewardGathered = false;
};

// The reward scene with a quest chain: the HUD menu, the quest panel (description, count, icon,
// quest and complete buttons), the quest bar, the reward window (gather button after 0.5 s of real
// time) and the chain, whose steps stand 20 apart along x from (20, 0, 0), each leading to the
// next and the last to itself. The camera rig flies at 10 with 1 s before moving and 2 s looking.
class QuestFixture : public RewardFixture {
  protected:
    static constexpr float CAMERA_SPEED = 10;
    static constexpr float BEFORE_MOVING = 1;
    static constexpr float LOOKING = 2;
    // Both ids are those of components; the object that carries each has the id one lower. Step i
    // is object 440 + 2 * i with component 441 + 2 * i, so a third step is 444 and 445. Step ids
    // grow upwards with the chain, so extra objects need ids beyond its last step.
    static constexpr int QUEST = 431;
    static constexpr int FIRST_STEP = 441;

    // A virtual call from the base constructor could not reach the override of this class, so the
    // step type is registered here for the engine the base has made. It has to be known before a
    // scene naming "TestStep" is loaded.
    QuestFixture() { QuestFixture::SetUpEngine(); }
    void SetUpEngine() override { _engine->Types().Register<TestStep>("TestStep"); }

    void LoadQuest(std::vector<StepSetup> steps, std::vector<int> notInProgress = {}) {
        // Kept in members because QuestObjects reads them from there when the scene is composed
        // below.
        _steps = std::move(steps);
        _notInProgress = std::move(notInProgress);
        PlayerSetup setup;
        // With an empty wallet at the start, the money a test reads later is what the rewards
        // paid.
        setup.initCost = 0;
        setup.levelObjects = RewardObjects(10);
        for (const nlohmann::json& object : QuestObjects()) {
            setup.levelObjects.push_back(object);
        }
        for (const nlohmann::json& object : _moreObjects) {
            setup.levelObjects.push_back(object);
        }
        setup.bindings = {{"_menu", Ref(401)}, {"_quest", Ref(QUEST)}};
        // Merged after the two standard bindings, so a test may add to them or replace them by
        // using the same key.
        setup.bindings.update(_moreBindings);
        // The first call has no player yet and loads the scene from scratch. Later calls, as from
        // the cases of a table, replace the setup and start a new game, so that saves of the case
        // before do not leak in.
        if (_player) {
            _setup = setup;
            Restart(true);
        } else {
            LoadPlayer(setup);
        }
    }

    // Starts the same scene again on the same saves.
    void Resume() { Restart(false); }

    // Writes the records of the steps, in chain order, for the next start. The chain's scene is
    // left first, so that its steps' own saves come before these.
    void WriteRecords(const std::vector<StepRecord>& records) {
        SwitchScene();
        // The list may be shorter than the chain: the steps past its end get no record written
        // here.
        for (std::size_t i = 0; i < records.size(); ++i) {
            TutorialPartModel model;
            model._complitePart = records[i].progress;
            model._inProgress = records[i].inProgress;
            model._rewardGathered = records[i].rewardGathered;
            SaveSystem::Saver::SaveAsync(model, StepKey(static_cast<int>(i)));
        }
    }

    // The key starts with the id of the step's object, not of its component: step 1 is saved under
    // "442TutorialPartGoods".
    std::string StepKey(int i) const { return std::to_string(FIRST_STEP - 1 + 2 * i) + "TutorialPartGoods"; }
    TutorialPartModel StoredStep(int i) const {
        TutorialPartModel model;
        // The result of Load is dropped, so a missing record is not reported. A test that has to
        // know whether a record exists calls Saver::Load itself.
        SaveSystem::Saver::Load(StepKey(i), model);
        return model;
    }

    Quest& Chain() { return Get<Quest>("Quest"); }
    TestStep& StepAt(int i) { return Get<TestStep>(StepName(i)); }
    // Reaches a step through the base type, which is what tests need when the step is of another
    // kind than TestStep.
    BaseTutorialPart& PartAt(int i) { return Get<BaseTutorialPart>(StepName(i)); }
    // Position of the current step in the chain, or -1 when it is not in the list, as after the
    // end of the chain, when the current part is null.
    int CurrentIndex() {
        const auto& parts = Chain().TutorialParts();
        auto found = std::find(parts.begin(), parts.end(), Chain().CurPart());
        return found == parts.end() ? -1 : static_cast<int>(found - parts.begin());
    }
    // Turns the steps with waiting rewards into chain positions, in the order in which the quest
    // holds them.
    std::vector<int> WaitingRewards() {
        std::vector<int> indexes;
        const auto& parts = Chain().TutorialParts();
        for (const BaseTutorialPart* part : Chain().PartsRewards()) {
            indexes.push_back(static_cast<int>(std::find(parts.begin(), parts.end(), part) - parts.begin()));
        }
        return indexes;
    }
    bool RewardWindowOpen() { return Object("Reward Panel").ActiveSelf(); }
    std::string RewardWindowText(const char* label) { return Get<engine::Text>(label).GetText(); }
    QuestPanel& Panel() { return Get<QuestPanel>("Quest Panel"); }
    std::string BarText() { return Get<engine::Text>("Bar Label").GetText(); }
    int Seconds(float seconds) {
        // Game time runs at 60 frames a second here. The added half rounds to the nearest frame
        // instead of cutting off, so 3.9 s gives 234 frames even if the product falls slightly
        // below it.
        int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        Step(frames);
        return frames;
    }

    static std::string StepName(int i) { return "Step " + std::to_string(i); }

    // More objects in the chain's scene, for the steps of other kinds to watch.
    nlohmann::json _moreObjects = nlohmann::json::array();
    // More fields of the level's installer, for what those steps are injected with.
    nlohmann::json _moreBindings = nlohmann::json::object();

  private:
    // The component's id is one above the object's, so a label made with 404 is referred to as
    // 405.
    static nlohmann::json Labelled(const std::string& name, int id, const char* type) {
        return {{"name", name}, {"id", id}, {"components", {{{"type", type}, {"id", id + 1}}}}};
    }

    nlohmann::json QuestObjects() const {
        nlohmann::json menu = {
            {"name", "Menu"}, {"id", 400}, {"components", {{{"type", "UIMenu"}, {"id", 401}}}}};
        // The two button fields refer to the objects themselves, 410 and 411, while the texts and
        // the icon are referred to by their components. The complete button starts hidden.
        nlohmann::json panel = {{"name", "Quest Panel"},
                                {"id", 402},
                                {"components",
                                 {{{"type", "QuestPanel"},
                                   {"id", 403},
                                   {"fields",
                                    {{"_questDescription", Ref(405)},
                                     {"_completedQuestsCout", Ref(407)},
                                     {"_questImage", Ref(409)},
                                     {"_questButton", Ref(410)},
                                     {"_completeButton", Ref(411)}}}}}},
                                {"children",
                                 {Labelled("Quest Text", 404, "Text"),
                                  Labelled("Quest Count", 406, "Text"),
                                  Labelled("Quest Icon", 408, "Image"),
                                  {{"name", "Quest Button"}, {"id", 410}},
                                  {{"name", "Complete Button"}, {"id", 411}, {"active", false}}}}};
        nlohmann::json bar = {
            {"name", "Bar"},
            {"id", 412},
            {"components",
             {{{"type", "Progressbar"},
               {"id", 413},
               {"fields", {{"_slider", Ref(415)}, {"_progressText", Ref(417)}}}}}},
            {"children", {Labelled("Bar Slider", 414, "Slider"), Labelled("Bar Label", 416, "Text")}}};
        // The panel is a child that starts inactive, and RewardWindowOpen reads its own active
        // flag rather than that of the window around it.
        nlohmann::json window = {{"name", "Reward Window"},
                                 {"id", 420},
                                 {"components",
                                  {{{"type", "RewardMenu"},
                                    {"id", 421},
                                    {"fields",
                                     {{"_rewardPanel", Ref(422)},
                                      {"_buttonReward", Ref(423)},
                                      {"_rewardMoney", Ref(425)},
                                      {"_rewardDescription", Ref(427)},
                                      {"_questIcon", Ref(429)},
                                      {"_durationToShowGatherButton", 0.5}}}}}},
                                 {"children",
                                  {{{"name", "Reward Panel"}, {"id", 422}, {"active", false}},
                                   {{"name", "Gather Button"}, {"id", 423}},
                                   Labelled("Reward Amount", 424, "Text"),
                                   Labelled("Reward Description", 426, "Text"),
                                   Labelled("Reward Icon", 428, "Image")}}};
        return {menu, panel, bar, window, Chain(_steps, _notInProgress)};
    }

    static nlohmann::json Chain(const std::vector<StepSetup>& steps, const std::vector<int>& notInProgress) {
        nlohmann::json parts = nlohmann::json::array();
        nlohmann::json objects = nlohmann::json::array();
        int count = static_cast<int>(steps.size());
        for (int i = 0; i < count; ++i) {
            const StepSetup& step = steps[static_cast<std::size_t>(i)];
            parts.push_back(Ref(FIRST_STEP + 2 * i));
            // The last step has no follower, so min keeps it on itself: with four steps, step 2
            // leads to 447 and step 3 to 447 again. Each step gets a list with one entry.
            nlohmann::json fields = {{"_nextTutorParts", {Ref(FIRST_STEP + 2 * std::min(i + 1, count - 1))}},
                                     {"_questDescription", "Quest " + std::to_string(i)},
                                     {"_qiestIcon", "icon" + std::to_string(i)},
                                     {"_withReward", step.reward != 0},
                                     {"_reward", step.reward},
                                     {"_skipable", step.skipable},
                                     {"_withoutCameraMove", step.withoutCameraMove}};
            // Has to come after the standard fields, or these would overwrite what the step's
            // setup asks for.
            fields.update(step.fields);
            objects.push_back(
                {{"name", StepName(i)},
                 {"id", FIRST_STEP - 1 + 2 * i},
                 {"position", {20 * (i + 1), 0, 0}},
                 {"components", {{{"type", step.type}, {"id", FIRST_STEP + 2 * i}, {"fields", fields}}}}});
        }
        nlohmann::json excluded = nlohmann::json::array();
        for (int i : notInProgress) {
            // The indexes are chain positions and become references to the same components as in
            // the list of parts, so an excluded step still belongs to the chain.
            excluded.push_back(Ref(FIRST_STEP + 2 * i));
        }
        return {{"name", "Quest"},
                {"id", QUEST - 1},
                {"components",
                 {{{"type", "Quest"},
                   {"id", QUEST},
                   {"fields",
                    {{"_tutorialParts", parts},
                     {"_tutorialPartsInNotProgress", excluded},
                     {"_questPanel", Ref(403)},
                     {"_progressbar", Ref(413)},
                     {"_rewardMenu", Ref(421)},
                     {"_rewardSpawner", Ref(321)}}}}}},
                {"children", objects}};
    }

    std::vector<StepSetup> _steps;
    std::vector<int> _notInProgress;
};
