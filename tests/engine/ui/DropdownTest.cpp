/*
 * Checks a drop-down built from a scene file, and the key press module on its own. The fixture
 * writes a scene in which button clicks are bound to the drop-down's Toggle and Select, loads it
 * and records the values its change event reports. Tests then click buttons by name or call the
 * drop-down directly, and compare its value, caption and open state.
 */
#include "engine/ui/Dropdown.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyPresses.h"
#include "engine/ui/Text.h"
#include "support/SceneObjects.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <vector>

namespace {

using json = nlohmann::json;

json Ref(int id) {
    return {{"ref", id}};
}

// A click on this button calls Select with the option's index on component 2, the drop-down
// itself.
json OptionButton(const std::string& name, int id, int index) {
    return {
        {"name", name},
        {"id", id},
        {"components",
         {{{"type", "Button"},
           {"fields", {{"_onClick", {{{"target", Ref(2)}, {"method", "Select"}, {"argument", index}}}}}}}}}};
}

// A level drop-down: its caption button opens the list, whose option buttons choose.
class DropdownTest : public ::testing::Test {
  protected:
    DropdownTest() {
        // The list starts inactive and stays so until the caption button opens it.
        json list = {{"name", "List"},
                     {"id", 10},
                     {"active", false},
                     {"children", {OptionButton("Option 1", 11, 0), OptionButton("Option 2", 12, 1)}}};
        json dropdown = {
            {"name", "Levels"},
            {"id", 1},
            {"components",
             {{{"type", "Dropdown"},
               {"id", 2},
               {"fields", {{"_options", {"Level 1", "Level 2"}}, {"_caption", Ref(3)}, {"_list", Ref(10)}}}},
              {{"type", "Text"}, {"id", 3}},
              {{"type", "Button"},
               {"fields", {{"_onClick", {{{"target", Ref(2)}, {"method", "Toggle"}}}}}}}}},
            {"children", {list}}};
        std::ofstream(_assets.Path() / "Ui.json") << json{{"name", "Ui"}, {"objects", {dropdown}}}.dump();
        _scene = _engine->Scenes().LoadSceneFile("Ui.json");
        // Subscribed after the load, so _heard holds only what the test itself causes.
        Levels().ValueChangedEvent.Subscribe([this](int value) { _heard.push_back(value); });
    }
    engine::Dropdown& Levels() { return ComponentNamed<engine::Dropdown>(_scene, "Levels"); }
    void Click(const std::string& name) { ComponentNamed<engine::Button>(_scene, name).Click(); }
    std::string Caption() { return ComponentNamed<engine::Text>(_scene, "Levels").GetText(); }

    // Declared before the engine, which is given its path; members are built in this order and
    // destroyed in reverse, so the folder also outlasts the engine.
    TempFolder _assets;
    TestEngine _engine{{{}, 1, _assets.Path()}};
    engine::Scene* _scene = nullptr;
    std::vector<int> _heard;
};

TEST_F(DropdownTest, TheCaptionOpensTheListAndAnOptionChoosesAndClosesIt) {
    EXPECT_EQ(Caption(), "Level 1");
    // The list has to be open before an option is clicked, since a button on an inactive object
    // ignores clicks.
    Click("Levels");
    EXPECT_TRUE(Levels().IsOpen());
    Click("Option 2");
    EXPECT_FALSE(Levels().IsOpen());
    EXPECT_EQ(Levels().Value(), 1);
    EXPECT_EQ(Caption(), "Level 2");
    EXPECT_EQ(_heard, (std::vector<int>{1}));
}

TEST_F(DropdownTest, OnlyAChangeOfAnExistingOptionIsTold) {
    // Selecting the current option is no change, and with two options the indexes 2 and -1 are out
    // of range. They are ignored, not clamped: clamping 2 would have given 1 and an event.
    Levels().Select(0);
    Levels().SetValue(2);
    Levels().SetValue(-1);
    EXPECT_TRUE(_heard.empty());
    EXPECT_EQ(Levels().Value(), 0);
    // Updates the value and the caption but leaves the event out.
    Levels().SetValueWithoutNotify(1);
    EXPECT_EQ(Caption(), "Level 2");
    EXPECT_TRUE(_heard.empty());
}

// A press told between frames is seen for the whole next frame and not after it.
TEST(KeyPressesTest, APressIsSeenDuringTheNextFrameOnly) {
    TestEngine engine;
    engine::KeyPresses& keys = engine->Module<engine::KeyPresses>();
    // Ends one frame first, so that the press falls between two frames.
    engine.Step();
    keys.Press(engine::KeyPresses::Key::F1);
    EXPECT_FALSE(keys.WasPressed(engine::KeyPresses::Key::F1)) << "not in the frame that has ended";
    std::vector<bool> seen;
    engine.Step();
    seen.push_back(keys.WasPressed(engine::KeyPresses::Key::F1));
    // A key that was not pressed stays unseen in the same frame, so presses are kept per key.
    seen.push_back(keys.WasPressed(engine::KeyPresses::Key::LeftArrow));
    engine.Step();
    seen.push_back(keys.WasPressed(engine::KeyPresses::Key::F1));
    EXPECT_EQ(seen, (std::vector<bool>{true, false, false}));
}

} // namespace
