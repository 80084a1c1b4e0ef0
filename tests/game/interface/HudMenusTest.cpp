/*
 * Loads one canvas of HUD pieces through the engine's scene loader, then drives the pieces by
 * direct calls, button clicks or pointer events and checks which objects are shown. HudScene
 * builds the JSON, the fixture's constructor writes it to a temporary folder and loads it, and the
 * tests look their objects up by name. Time moves only when a test steps frames, so delays are
 * checked as frame counts. Objects refer to each other by the id numbers in HudScene, so an id
 * changed in one place must change in every Ref and Call that uses it.
 */
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/inject/Composition.h"
#include "engine/media/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Text.h"
#include "game/GameSceneChecks.h"
#include "game/GameTypes.h"
#include "game/customers/CarConsumer.h"
#include "game/goods/movement/Player.h"
#include "game/interface/BonusRewardMenu.h"
#include "game/interface/OnPressButton.h"
#include "game/interface/Options.h"
#include "game/interface/RewardMenu.h"
#include "game/interface/SwitchCarRewardMenu.h"
#include "game/interface/UIMenu.h"
#include "game/interface/tapMenu.h"
#include "support/SceneObjects.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace {

using json = nlohmann::json;

// The id may be an object's or a component's: Ref(22) names the options panel object, Ref(24) the
// Animator on Toggle A.
json Ref(int id) {
    return {{"ref", id}};
}

// One entry of an event's call list. The argument key is left out when there is nothing to pass,
// so this helper cannot pass a JSON null as an argument.
json Call(int target, const std::string& method, json argument = nullptr) {
    json call = {{"target", Ref(target)}, {"method", method}};
    if (!argument.is_null()) {
        call["argument"] = std::move(argument);
    }
    return call;
}

// The outer braces become a JSON object because each inner pair starts with a string. Components
// and children have to be arrays, which a braced list of JSON objects becomes even when it has one
// entry.
json Object(const std::string& name, int id, json components = json::array(), json children = json::array()) {
    return {
        {"name", name}, {"id", id}, {"components", std::move(components)}, {"children", std::move(children)}};
}

// Taken by value, so the caller's JSON stays as it was and the helpers can be nested.
json Hidden(json object) {
    object["active"] = false;
    return object;
}

// On the canvas, positions and sizes are shares of the screen. Depth is fixed: z is 0 and its
// scale 1.
json Placed(json object, float x, float y, float width = 1, float height = 1) {
    object["position"] = {x, y, 0};
    object["scale"] = {width, height, 1};
    return object;
}

json Component(const std::string& type, int id, json fields = json::object()) {
    return {{"type", type}, {"id", id}, {"fields", std::move(fields)}};
}

// The HUD pieces on one screen canvas, each wired as a level wires them; the game's scene rules
// check the file at load.
json HudScene() {
    // The element list names E2 (13) before E1 (12), the reverse of the children's order, so the
    // test can tell list order from hierarchy order. Both elements start hidden, which leaves
    // their Awake to the first opening.
    json menu = Hidden(Object("Menu", 10, {Component("UIMenu", 11, {{"_uiElements", {Ref(13), Ref(12)}}})},
                              {Hidden(Object("E1", 12, {{{"type", "Recorder"}}})),
                               Hidden(Object("E2", 13, {{{"type", "Recorder"}}}))}));
    // The buttons are the Animator components 24, 26 and 28, not the toggle objects, and 0.5 s
    // between them makes two of the fixture's frames.
    json options = Object(
        "Options Button", 20,
        {Component(
            "Options", 21,
            {{"_durationBetwenAnim", 0.5}, {"_panel", Ref(22)}, {"_buttons", {Ref(24), Ref(26), Ref(28)}}})},
        {Hidden(Object("Options Panel", 22, json::array(),
                       {Object("Toggle A", 23, {Component("Animator", 24)}),
                        Object("Toggle B", 25, {Component("Animator", 26)}),
                        Object("Toggle C", 27, {Component("Animator", 28)})}))});
    // Only the panel is set here, which covers an options button that has no animators to tell.
    json emptyOptions = Object("Empty Options", 30, {Component("Options", 31, {{"_panel", Ref(32)}})},
                               {Hidden(Object("Empty Panel", 32))});
    // Each tab takes three ids in a row: 42 for the tab, 43 for its hit area and 44 for the
    // button, so the next tab starts at 45. The click's calls run in order: the strip's Click
    // hides the pages, then SetActive shows this tab's own. Swapped, the page just shown would be
    // hidden again.
    auto tab = [](const std::string& name, int id, float x, int page) {
        return Placed(
            Object(
                name, id, json::array(),
                {Placed(Object(name + " Hit", id + 1,
                               {Component("Button", id + 2,
                                          {{"_onClick",
                                            {Call(41, "Click", Ref(id)), Call(page, "SetActive", true)}}})}),
                        0, 0, 0.1f, 0.05f)}),
            x, 0.8f);
    };
    // The focus starts at Tab A's x of 0.3 but at a height of its own, 0.75 against the tabs' 0.8,
    // so an unwanted move in y would show.
    json tabs = Object(
        "Tabs", 40,
        {Component("tapMenu", 41,
                   {{"Buttons", {Ref(42), Ref(45)}}, {"Tabs", {Ref(48), Ref(49)}}, {"Focus", Ref(50)}})},
        {tab("Tab A", 42, 0.3f, 48), tab("Tab B", 45, 0.6f, 49), Object("Page A", 48), Object("Page B", 49),
         Placed(Object("Focus", 50), 0.3f, 0.75f, 0.1f, 0.01f)});
    // The popup's panel is its own object 60, so opening has to work on a component whose object
    // is inactive. Its reward button is the AdsGetButton 66, which in turn points at the Button 65
    // beside it.
    json popup = Hidden(Object(
        "Bonus", 60,
        {Component("BonusRewardMenu", 61,
                   {{"_rewardPanel", Ref(60)},
                    {"_buttonIntersition", Ref(63)},
                    {"_buttonReward", Ref(66)},
                    {"_rewardDescription", Ref(68)},
                    {"_questIcon", Ref(70)},
                    {"_durationToShowGatherButton", 1}})},
        {Hidden(Object("Decline", 62, {Component("Button", 63)})),
         Object("Watch", 64,
                {Component("Button", 65), Component("AdsGetButton", 66,
                                                    {{"_button", Ref(65)},
                                                     {"_adsImage", Ref(71)},
                                                     {"_adsText", Ref(72)},
                                                     {"_loadingImage", Ref(73)}})},
                {Object("Ads Image", 71), Object("Ads Text", 72), Object("Loading", 73)}),
         Object("Description", 67, {Component("Text", 68)}), Object("Icon", 69, {Component("Image", 70)})}));
    // The press event switches off object 83, the lamp, which is shown at load, so a firing leaves
    // a visible trace.
    json press =
        Placed(Object("Press", 80,
                      {Component("Button", 81),
                       Component("OnPressButton", 82, {{"_event", {Call(83, "SetActive", false)}}})}),
               0.5f, 0.3f, 0.2f, 0.1f);
    // The panel 92 and the blocked part 93 are siblings of the stop under the canvas, so showing
    // or hiding them leaves the stop's own object alone.
    json carStop = Object(
        "Car Stop", 90,
        {Component("SwitchCarRewardMenu", 91, {{"_rewardPanel", Ref(92)}, {"_blockedUIs", {Ref(93)}}})});
    // Unlike the bonus popup, the component sits on an active parent and only the child panel 102
    // is hidden. The gather button is given as a plain object and is itself active inside that
    // panel.
    json rewardMenu =
        Object("Quest Reward", 100,
               {Component("RewardMenu", 101,
                          {{"_rewardPanel", Ref(102)},
                           {"_buttonReward", Ref(103)},
                           {"_rewardMoney", Ref(105)},
                           {"_rewardDescription", Ref(107)},
                           {"_questIcon", Ref(109)},
                           {"_durationToShowGatherButton", 1}})},
               {Hidden(Object("Reward Panel", 102, json::array(),
                              {Object("Gather", 103), Object("Amount", 104, {Component("Text", 105)}),
                               Object("Next Quest", 106, {Component("Text", 107)}),
                               Object("Quest Icon", 108, {Component("Image", 109)})}))});
    return {Object("Canvas", 1, {Component("Canvas", 2)},
                   {menu, options, emptyOptions, tabs, popup, press, Object("Lamp", 83), carStop,
                    Hidden(Object("Car Panel", 92)), Object("Blocked", 93), rewardMenu})};
}

// GoogleTest builds a new fixture for each test, so no test sees what another left in the engine
// or the scene.
class HudMenusTest : public ::testing::Test {
  protected:
    // Frames of a quarter second, so that game and real time sum exactly.
    static constexpr float FRAME = 0.25f;

    HudMenusTest() {
        // The types and the scene check have to be in place before the load, which creates
        // components by type name and runs the check.
        RegisterGameTypes(_engine->Types());
        InstallGameSceneCheck(_engine.Get());
        _engine->Module<engine::Composition>();
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before it is loaded.
        std::ofstream(_assets.Path() / "Hud.json") << json{{"name", "Hud"}, {"objects", HudScene()}}.dump();
        _scene = _engine->Scenes().LoadSceneFile("Hud.json");
        Step();
    }
    void Step(int frames = 1, float dt = FRAME) { _engine.Step(frames, dt); }
    engine::GameObject& Obj(const std::string& name) { return ObjectNamed(_scene, name); }
    template <class T> T& Get(const std::string& name) { return ComponentNamed<T>(_scene, name); }
    // False also when a parent is hidden, so a piece inside a closed popup counts as not shown
    // whatever its own switch says.
    bool Shown(const std::string& name) { return Obj(name).ActiveInHierarchy(); }
    // Which animators of the options panel say "open": '1' yes, '0' no, '-' not told yet.
    std::string AnimatorStates() {
        std::string states;
        for (const char* name : {"Toggle A", "Toggle B", "Toggle C"}) {
            const auto& animator = Get<engine::Animator>(name);
            // A parameter never set is told apart from one set to false; otherwise an animator the
            // sequence has not reached would look closed.
            bool told = animator.HasBool(Options::OPEN_PARAMETER);
            states += !told ? '-' : animator.GetBool(Options::OPEN_PARAMETER) ? '1' : '0';
        }
        return states;
    }

    // Declared before the engine, which is given its path: members are built in this order and
    // destroyed in reverse, so the folder outlives the engine.
    TempFolder _assets;
    TestEngine _engine{{{}, 1, _assets.Path()}};
    engine::Scene* _scene = nullptr;
};

TEST_F(HudMenusTest, TheMenuOpensItselfFirstThenItsElementsInListOrderAndClosingKeepsItsOwnObject) {
    auto& menu = Get<UIMenu>("Menu");
    // Takes out what was journaled up to now, so the comparison below sees this opening alone.
    _engine.GetJournal().Take();
    menu.Open();
    EXPECT_TRUE(Obj("Menu").ActiveSelf());
    EXPECT_EQ(_engine.GetJournal().Take(),
              (std::vector<std::string>{"E2.Awake", "E2.OnEnable", "E1.Awake", "E1.OnEnable"}));

    menu.Close();
    EXPECT_TRUE(Obj("Menu").ActiveSelf()) << "the menu's own object stays";
    // The menu's object is still active, so a false here means the element itself was switched off
    // and not merely its parent.
    EXPECT_FALSE(Shown("E1"));
    EXPECT_FALSE(Shown("E2"));
    menu.Open();
    EXPECT_TRUE(Shown("E1") && Shown("E2"));

    menu.TurnUpgrades(true);
    menu.TurnLevelChanger(true);
    EXPECT_TRUE(Shown("E1")) << "entries the scene leaves empty are skipped";
}

TEST_F(HudMenusTest, OptionsTellsItsAnimatorsOneIntervalApartAndAToggleMidWayRestartsWithTheNewState) {
    auto& options = Get<Options>("Options Button");
    options.Toggle(false);
    EXPECT_TRUE(options.IsActive()) << "the argument is the state before the toggle";
    EXPECT_TRUE(Shown("Options Panel"));

    // The interval is two frames; the n-th animator changes after n intervals of game time.
    struct Moment {
        // Frames to step since the previous moment, not since the toggle.
        int frames;
        const char* states;
    };
    // The moments fall on frames 1, 2, 4 and 5 after the toggle. The third animator would be due
    // on frame 6, so the next toggle comes one frame before the opening is complete.
    for (const Moment& m : std::vector<Moment>{{1, "---"}, {1, "1--"}, {2, "11-"}, {1, "11-"}}) {
        Step(m.frames);
        EXPECT_EQ(AnimatorStates(), m.states);
    }
    options.ToggleMenu();
    EXPECT_FALSE(options.IsActive());
    // The panel goes at once, while its animators are still told one by one over the next six
    // frames.
    EXPECT_FALSE(Shown("Options Panel"));
    // Counted from the closing, the changes fall on frames 2, 4 and 6. The third animator goes
    // straight from '-' to '0': the opening's last step, due one frame after the closing, never
    // reached it.
    for (const Moment& m : std::vector<Moment>{{1, "11-"}, {1, "01-"}, {2, "00-"}, {2, "000"}}) {
        Step(m.frames);
        EXPECT_EQ(AnimatorStates(), m.states) << "the sequence starts over with the closing";
    }

    _engine->GetTime().SetTimeScale(0);
    options.Toggle(false);
    // Eight frames are 2 s of real time, enough for all three intervals, yet no animator hears of
    // the opening.
    Step(8);
    EXPECT_EQ(AnimatorStates(), "000") << "the interval is game time";

    auto& empty = Get<Options>("Empty Options");
    // The panel is already hidden and must stay so, which shows that the argument decides the
    // result and not the panel's present state.
    empty.Toggle(true);
    EXPECT_FALSE(Shown("Empty Panel")) << "Toggle(true) closes";
    empty.Toggle(false);
    EXPECT_TRUE(Shown("Empty Panel")) << "Toggle(false) opens";
}

TEST_F(HudMenusTest, ATabClickEndsWithOnlyItsButtonGrownTheFocusUnderItAndOnlyItsPageShown) {
    const float dt = 0.05f;
    Get<engine::Button>("Tab A Hit").Click();
    // Two short frames, 0.1 s, leave Tab A's growth under way, so the second click has something
    // to interrupt.
    Step(2, dt);
    Get<engine::Button>("Tab B Hit").Click();
    EXPECT_FALSE(Shown("Page A")) << "every page is hidden before the clicked tab's own";
    EXPECT_TRUE(Shown("Page B")) << "the scene's call after the strip's shows the page";
    // One second, long enough for the growth and the focus's move to end.
    Step(20, dt);
    EXPECT_FLOAT_EQ(Obj("Tab A").GetTransform().LocalScale().x, 1)
        << "the earlier choice's growth was cut short";
    EXPECT_FLOAT_EQ(Obj("Tab B").GetTransform().LocalScale().x, tapMenu::SELECTED_SCALE);
    // Depth is checked as well because the tab started at 1 on each axis and grows on z too.
    EXPECT_FLOAT_EQ(Obj("Tab B").GetTransform().LocalScale().z, tapMenu::SELECTED_SCALE);
    EXPECT_FLOAT_EQ(Obj("Focus").GetTransform().Position().x, 0.6f);
    EXPECT_FLOAT_EQ(Obj("Focus").GetTransform().Position().y, 0.75f) << "only x moves";
}

TEST_F(HudMenusTest, ThePopupsDeclineButtonWaitsItsDelayInRealTimeAfterEveryOpening) {
    _engine->GetTime().SetTimeScale(0);
    auto& popup = Get<BonusRewardMenu>("Bonus");
    popup.OpenGatherRewardMenu("+100", "coin");
    EXPECT_TRUE(Shown("Bonus"));
    EXPECT_TRUE(Shown("Watch"));
    EXPECT_EQ(Get<engine::Text>("Description").GetText(), "Bonus: <color=#50D300>+100");
    EXPECT_EQ(Get<engine::Image>("Icon").Sprite(), "coin");
    // The delay of 1 s is four frames, so three must not be enough and the fourth must.
    Step(3);
    EXPECT_FALSE(Shown("Decline"));
    Step(1);
    EXPECT_TRUE(Shown("Decline")) << "one second of real time, though the game stands still";

    popup.OpenGatherRewardMenu("+5", "gem");
    EXPECT_FALSE(Shown("Decline")) << "each opening waits anew";
    // Two frames before the reopening and three after it make five since the earlier opening. If
    // that opening's delay still ran, the button would be shown by then.
    Step(2);
    popup.OpenGatherRewardMenu("+5", "gem");
    Step(3);
    EXPECT_FALSE(Shown("Decline")) << "reopening restarts the delay";
    Step(1);
    EXPECT_TRUE(Shown("Decline"));

    // The scene gives this button no calls of its own, so the closing has to come from the popup's
    // code.
    popup.ButtonIntersition()->Click();
    EXPECT_FALSE(Shown("Bonus")) << "declining closes the popup";
    popup.OpenGatherRewardMenu("+5", "gem");
    EXPECT_TRUE(Shown("Bonus")) << "the popup's own object is its panel, so it opens again";
    popup.ButtonReward()->Click();
    EXPECT_FALSE(Shown("Bonus")) << "watching closes it too";
}

TEST_F(HudMenusTest, TheQuestRewardWindowHidesItsGatherButtonUntilItsDelayHasPassedInRealTime) {
    _engine->GetTime().SetTimeScale(0);
    auto& window = Get<RewardMenu>("Quest Reward");
    window.OpenGatherRewardMenu("Bake 3 loaves", "50", "bread");
    EXPECT_TRUE(Shown("Reward Panel"));
    EXPECT_EQ(Get<engine::Text>("Next Quest").GetText(), "Next quest: <color=#50D300>Bake 3 loaves");
    EXPECT_EQ(Get<engine::Text>("Amount").GetText(), "50");
    EXPECT_EQ(Get<engine::Image>("Quest Icon").Sprite(), "bread");
    // The scene leaves this object active inside the hidden panel, so it is the opening that has
    // to switch it off before the wait begins.
    EXPECT_FALSE(Shown("Gather")) << "hidden at the opening";
    Step(3);
    EXPECT_FALSE(Shown("Gather"));
    Step(1);
    EXPECT_TRUE(Shown("Gather")) << "one second of real time, though the game stands still";

    window.OpenGatherRewardMenu("Serve a customer", "", "customer");
    EXPECT_FALSE(Shown("Gather")) << "each opening waits anew";
    EXPECT_EQ(Get<engine::Text>("Amount").GetText(), "") << "no amount given";
    // As with the popup, the check after the reopening comes five frames after the earlier opening
    // but only three after the latest.
    Step(2);
    window.OpenGatherRewardMenu("Serve a customer", "20", "customer");
    Step(3);
    EXPECT_FALSE(Shown("Gather")) << "reopening restarts the delay";
    Step(1);
    EXPECT_TRUE(Shown("Gather"));
}

TEST_F(HudMenusTest, AnAdButtonShowsItsAdLookOnlyWhileAnAdIsReady) {
    // The button lives in the bonus popup, which stays closed in this test. The checks therefore
    // ask for each object's own switch; Shown would be false for all of them.
    auto& ads = Get<AdsGetButton>("Watch");
    ads.AdsCheck(false);
    EXPECT_FALSE(ads.Button()->Interactable());
    EXPECT_TRUE(Obj("Loading").ActiveSelf());
    EXPECT_FALSE(Obj("Ads Image").ActiveSelf() || Obj("Ads Text").ActiveSelf());
    ads.AdsCheck(true);
    EXPECT_TRUE(ads.Button()->Interactable());
    EXPECT_FALSE(Obj("Loading").ActiveSelf());
    EXPECT_TRUE(Obj("Ads Image").ActiveSelf() && Obj("Ads Text").ActiveSelf());
}

TEST_F(HudMenusTest, APressButtonFiresItsSceneCallsWhenTouchedNotWhenReleased) {
    engine::PointerRouter router;
    router.SetScene(_scene);
    // On a screen of 1000 by 1000 the point (500, 300) is (0.5, 0.3), where the scene places the
    // Press object.
    router.SetScreenSize({1000, 1000});
    int clicks = 0;
    Get<engine::Button>("Press").ClickedEvent.Subscribe([&clicks] { ++clicks; });
    router.PointerDown(1, {500, 300});
    EXPECT_FALSE(Shown("Lamp")) << "at the press";
    EXPECT_EQ(clicks, 0);
    // Lit again by hand, so that a second firing at the release would put it out and be noticed.
    Obj("Lamp").SetActive(true);
    router.PointerUp(1, {500, 300});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Shown("Lamp")) << "the release is a click, not a second press";
}

// A collider reaching the car stop: "car" or "player", and whether it comes in or goes out.
struct CarStopStep {
    const char* who;
    bool enters;
};

struct CarStopCase {
    const char* name;
    bool blockedHiddenBefore;
    // Must have one entry in states for each step, since both are read with the same index.
    std::vector<CarStopStep> steps;
    // After each step: the panel shown, the blocked part shown, the stop ready, as '1' and '0'.
    std::vector<std::string> states;
};

TEST_F(HudMenusTest, TheCarPanelOpensOnlyWhenThePlayerComesToAStandingCar) {
    engine::GameObject& carObject = _engine->CreateObject("Car");
    carObject.SetActive(false);
    // The stop is handed colliders directly and no physics runs. The two boxes differ only in
    // their object: its name and the component added beside the collider.
    auto& car = *carObject.AddComponent<engine::BoxCollider>();
    // Never activated, so the car needs none of its scene fields.
    carObject.AddComponent<CarConsumer>();
    engine::GameObject& walker = _engine->CreateObject("Walker");
    walker.SetActive(false);
    auto& player = *walker.AddComponent<engine::BoxCollider>();
    walker.AddComponent<Player>();

    // A car makes the stop ready, but the panel opens only when the player enters while it is
    // ready: in the third case both are there after step 1 and the panel opens only at step 3,
    // when the player returns. If the car leaves first, readiness ends at once ("100") while the
    // panel waits for the player to go. In the last case the stop hid nothing, so the player's
    // leaving must not show the blocked part.
    const std::vector<CarStopCase> cases = {
        {"player alone", false, {{"player", true}, {"player", false}}, {"010", "010"}},
        {"car then player",
         false,
         {{"car", true}, {"player", true}, {"player", false}},
         {"011", "101", "011"}},
        {"player waits for the car",
         false,
         {{"player", true}, {"car", true}, {"player", false}, {"player", true}},
         {"010", "011", "011", "101"}},
        {"car leaves first",
         false,
         {{"car", true}, {"player", true}, {"car", false}, {"player", false}},
         {"011", "101", "100", "010"}},
        {"hidden by another", true, {{"player", true}, {"player", false}}, {"000", "000"}},
    };
    for (const CarStopCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto& stop = Get<SwitchCarRewardMenu>("Car Stop");
        // All cases share one stop, so each starts by undoing the last. The third case, for
        // example, ends with the panel open and the car still in, which takes both TurnOff and an
        // exit of the car.
        stop.TurnOff();
        if (stop.IsReady()) {
            stop.OnTriggerExit(car);
        }
        // Set after the reset, so nothing the reset does to the blocked part can override the
        // case's own start.
        Obj("Blocked").SetActive(!c.blockedHiddenBefore);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            engine::Collider& who =
                std::string(c.steps[i].who) == "car" ? static_cast<engine::Collider&>(car) : player;
            c.steps[i].enters ? stop.OnTriggerEnter(who) : stop.OnTriggerExit(who);
            std::string state = {Shown("Car Panel") ? '1' : '0', Shown("Blocked") ? '1' : '0',
                                 stop.IsReady() ? '1' : '0'};
            EXPECT_EQ(state, c.states[i]) << "after step " << i;
        }
    }
}

} // namespace
