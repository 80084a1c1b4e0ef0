/*
 * Checks when a button passes a press or click on, and how calls listed in a scene file are bound
 * to methods and run. The first tests add a button in code and subscribe lambdas. The scene tests
 * write a small JSON scene, load it, click its button and compare the strings that CallTarget
 * components append to one shared list. That list is reached through a static pointer, which the
 * fixture sets before a load and clears at the end.
 */
#include "engine/ui/Button.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Scene.h"
#include "support/AddWithFields.h"
#include "support/SceneObjects.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace {

using json = nlohmann::json;
using ::testing::HasSubstr;

// Writes what it was called with to the test's list of calls.
class CallTarget : public engine::Component {
  public:
    // Static because the scene loader creates the components, leaving a test no chance to hand
    // them a list. The methods below use it unchecked, so it must be set before a call arrives.
    static inline std::vector<std::string>* s_calls = nullptr;

    void Ping() { s_calls->push_back(Name() + ".Ping"); }
    void Count(int n) { s_calls->push_back(Name() + ".Count " + std::to_string(n)); }
    void Say(const std::string& text) { s_calls->push_back(Name() + ".Say " + text); }
    // A null argument in the scene arrives here as a null pointer and is written as "none".
    void Point(engine::GameObject* object) {
        s_calls->push_back(Name() + ".Point " + (object ? object->Name() : "none"));
    }

    // Gives the methods the names a scene's "method" entry can use. Between them they take no
    // argument, a number, a text and an object reference.
    static void Describe(engine::TypeBuilder<CallTarget>& t) {
        t.Method("Ping", &CallTarget::Ping)
            .Method("Count", &CallTarget::Count)
            .Method("Say", &CallTarget::Say)
            .Method("Point", &CallTarget::Point);
    }

  private:
    const std::string& Name() const { return GetGameObject().Name(); }
};

TEST(ButtonTest, ClickReachesTheListenersOfItsStartOnlyWhileActiveAndEnabled) {
    TestEngine engine;
    engine::GameObject& object = engine->CreateObject("Button");
    auto& button = AddWithFields<engine::Button>(object, "Button");
    std::vector<int> heard;
    // Declared before the first listener, which captures it by reference, and filled in only when
    // the second one subscribes.
    std::uint64_t second = 0;
    button.ClickedEvent.Subscribe([&] {
        heard.push_back(1);
        button.ClickedEvent.Unsubscribe(second);
        button.ClickedEvent.Subscribe([&] { heard.push_back(3); });
    });
    second = button.ClickedEvent.Subscribe([&] { heard.push_back(2); });
    button.Click();
    // The first listener removes the second and adds a third in the middle of the click, yet 1 and
    // 2 are heard: a click works on the listeners as they stood when it began.
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));

    heard.clear();
    button.SetEnabled(false);
    button.Click();
    // Enabled again, so that the next click can be stopped by the inactive object alone.
    button.SetEnabled(true);
    object.SetActive(false);
    button.Click();
    EXPECT_TRUE(heard.empty());
}

TEST(ButtonTest, ANonInteractableButtonTakesNeitherPressNorClick) {
    TestEngine engine;
    auto& button = AddWithFields<engine::Button>(engine->CreateObject("Button"), "Button");
    std::vector<std::string> heard;
    button.PressedEvent.Subscribe([&] { heard.push_back("press"); });
    button.ClickedEvent.Subscribe([&] { heard.push_back("click"); });

    button.SetInteractable(false);
    button.Press();
    button.Click();
    EXPECT_TRUE(heard.empty());

    button.SetInteractable(true);
    button.Press();
    EXPECT_EQ(heard, (std::vector<std::string>{"press"})) << "a press is heard before any release";
    button.Click();
    EXPECT_EQ(heard, (std::vector<std::string>{"press", "click"}));
}

// A scene of a button (id 10, its component 11) whose click calls the given list, two call targets
// (A: object 20, component 21; B: object 30, component 31) and a lamp object (40).
class SceneCallsTest : public ::testing::Test {
  protected:
    SceneCallsTest() {
        // Must come before a load, because the scene names its components by this registered type
        // name.
        _engine->Types().Register<CallTarget>("CallTarget");
        CallTarget::s_calls = &_calls;
    }
    ~SceneCallsTest() override { CallTarget::s_calls = nullptr; }

    std::string Write(const json& onClick) {
        // In nlohmann's brace lists a list made up only of pairs that begin with a string becomes
        // an object, and another list becomes an array. The extra braces around a single component
        // therefore keep "components" an array.
        json objects = {
            {{"name", "Button"},
             {"id", 10},
             {"components", {{{"type", "Button"}, {"id", 11}, {"fields", {{"_onClick", onClick}}}}}}},
            {{"name", "A"}, {"id", 20}, {"components", {{{"type", "CallTarget"}, {"id", 21}}}}},
            {{"name", "B"}, {"id", 30}, {"components", {{{"type", "CallTarget"}, {"id", 31}}}}},
            {{"name", "Lamp"}, {"id", 40}}};
        std::string file = (_engine.DataFolder() / "Calls.json").string();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is loaded.
        std::ofstream(file) << json{{"objects", objects}}.dump();
        return file;
    }
    // Finds the button in the scene just loaded; the reference is good only as long as that scene.
    engine::Button& Load(const json& onClick) {
        _engine->Scenes().LoadSceneFile(Write(onClick));
        return ComponentNamed<engine::Button>(_engine->Scenes().ActiveScene(), "Button");
    }
    bool LampOn() { return ObjectNamed(_engine->Scenes().ActiveScene(), "Lamp").ActiveSelf(); }

    TestEngine _engine;
    std::vector<std::string> _calls;
};

TEST_F(SceneCallsTest, TheSceneBoundCallsRunInListOrderBeforeTheListenersAddedInCode) {
    engine::Button& button =
        Load({{{"target", {{"ref", 31}}}, {"method", "Count"}, {"argument", 3}},
              {{"target", {{"ref", 21}}}, {"method", "Ping"}},
              {{"target", {{"ref", 40}}}, {"method", "SetActive"}, {"argument", false}},
              {{"target", {{"ref", 20}}}, {"method", "Say"}, {"argument", "hi"}},
              {{"target", {{"ref", 21}}}, {"method", "Point"}, {"argument", {{"ref", 30}}}},
              {{"target", {{"ref", 21}}}, {"method", "Point"}, {"argument", nullptr}}});
    // The lamp's state is written as 0 or 1; a 0 here proves that the bound SetActive, which adds
    // no entry of its own, ran before this listener.
    button.ClickedEvent.Subscribe([this] { _calls.push_back("listener, lamp " + std::to_string(LampOn())); });
    EXPECT_TRUE(LampOn());
    EXPECT_TRUE(_calls.empty()) << "nothing runs at load";

    button.Click();
    EXPECT_EQ(_calls, (std::vector<std::string>{"B.Count 3", "A.Ping", "A.Say hi", "A.Point B",
                                                "A.Point none", "listener, lamp 0"}));

    _calls.clear();
    button.SetInteractable(false);
    button.Click();
    EXPECT_TRUE(_calls.empty()) << "the bound calls obey the button's state too";
}

TEST_F(SceneCallsTest, AMistakenCallFailsTheLoadNamingTheFileTheObjectAndTheMethod) {
    struct Case {
        json call;
        std::vector<std::string> parts;
    };
    // Each row pairs one faulty call with texts the error must contain. The rows cover an unknown
    // method on a component and on an object, a missing, surplus or wrongly typed argument, an
    // unknown id, an unknown key and a missing target. A component reference is reported by its
    // type, an object reference by its name.
    const std::vector<Case> cases = {
        {{{"target", {{"ref", 21}}}, {"method", "Fly"}}, {"'Button'", "_onClick", "'Fly'", "CallTarget"}},
        {{{"target", {{"ref", 20}}}, {"method", "Fly"}}, {"'Button'", "'Fly'", "'A'"}},
        {{{"target", {{"ref", 40}}}, {"method", "Ping"}}, {"'Button'", "'Ping'", "'Lamp'"}},
        {{{"target", {{"ref", 21}}}, {"method", "Count"}}, {"'Button'", "argument"}},
        {{{"target", {{"ref", 21}}}, {"method", "Ping"}, {"argument", 1}}, {"'Button'", "no argument"}},
        {{{"target", {{"ref", 21}}}, {"method", "Count"}, {"argument", "three"}}, {"'Button'", "number"}},
        {{{"target", {{"ref", 40}}}, {"method", "SetActive"}}, {"'Button'", "SetActive"}},
        {{{"target", {{"ref", 99}}}, {"method", "Ping"}}, {"'Button'", "99"}},
        {{{"target", {{"ref", 21}}}, {"method", "Ping"}, {"when", 1}}, {"'Button'", "'when'"}},
        {{{"method", "Ping"}}, {"'Button'", "target"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call.dump());
        try {
            // json::array makes it plain that the value is a list of one call; bare braces around
            // a single value can also be read as that value.
            _engine->Scenes().LoadSceneFile(Write(json::array({c.call})));
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "the scene loaded";
        } catch (const engine::SceneFileError& e) {
            EXPECT_THAT(e.what(), HasSubstr("Calls.json"));
            for (const std::string& part : c.parts) {
                EXPECT_THAT(e.what(), HasSubstr(part));
            }
        }
    }
}

} // namespace
