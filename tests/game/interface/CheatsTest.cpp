/*
 * Checks the cheat controls by building small scenes as JSON, loading them and reading back what
 * shows or which scene opens. Loading steps one frame, so components have started before a test
 * clicks or presses a key, and a key press steps another so that it is noticed. The level jump
 * also depends on the build list given to the engine, where the boot scene comes first and level n
 * has index n.
 */
#include "engine/core/Scene.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/KeyPresses.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/interface/cheats/CheatPanelToggle.h"
#include "game/interface/cheats/CtrPanel.h"
#include "game/interface/cheats/LevelCheat.h"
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
using Key = engine::KeyPresses::Key;

json Ref(int id) {
    return {{"ref", id}};
}

json Named(const std::string& name, int id, bool active = true) {
    return {{"name", name}, {"id", id}, {"active", active}};
}

class CheatsTest : public ::testing::Test {
  protected:
    CheatsTest() { RegisterGameTypes(_engine->Types()); }
    // The build index tells the scene which entry of the build list it stands for; tests that do
    // not depend on it leave it at -1.
    engine::Scene& Load(const json& objects, int buildIndex = -1) {
        std::ofstream(_assets.Path() / "Cheats.json")
            << json{{"name", "Cheats"}, {"objects", objects}}.dump();
        _scene = _engine->Scenes().LoadSceneFile("Cheats.json", buildIndex);
        _engine.Step();
        return *_scene;
    }
    void PressKey(Key key) {
        _engine->Module<engine::KeyPresses>().Press(key);
        _engine.Step();
    }
    // Reads the object's own active flag, not whether its parents are active.
    bool Shown(const std::string& name) { return ObjectNamed(_scene, name).ActiveSelf(); }

    TempFolder _assets;
    // The names alone form the list; a level's file exists only if a test writes it.
    TestEngine _engine{{{"Boot.json", "Level1.json", "Level2.json", "Level3.json"}, 1, _assets.Path()}};
    engine::Scene* _scene = nullptr;
};

// A pager over three panels under its title, with its two arrows.
json Pager(int panelCount, bool withTitle = true) {
    json pages = Named("Pages", 20);
    pages["children"] = json::array();
    // Ids run from 21 up, after the holder's 20, and just the first panel starts active.
    for (int i = 0; i < panelCount; ++i) {
        pages["children"].push_back(Named("Page " + std::to_string(i + 1), 21 + i, i == 0));
    }
    json pager = Named("Pager", 1);
    pager["components"] = {
        {{"type", "CtrPanel"},
         {"fields", {{"panelTransform", Ref(20)}, {"arrowBack", Ref(11)}, {"arrowNext", Ref(12)}}}}};
    pager["children"] = {Named("Back", 11), Named("Next", 12), pages};
    if (withTitle) {
        json title = Named("Title", 10);
        title["components"] = {{{"type", "Text"}}};
        // No field of the pager refers to the title; it is simply placed as the first child.
        pager["children"].insert(pager["children"].begin(), title);
    }
    return pager;
}

TEST_F(CheatsTest, ThePagerStepsThroughItsPanelsByArrowsAndKeys) {
    Load(json::array({Pager(3)}));
    CtrPanel& pager = ComponentNamed<CtrPanel>(_scene, "Pager");
    // Puts the title and both arrows into one text: "Page 2 < >" means the second panel with both
    // arrows visible.
    const auto state = [&] {
        return ComponentNamed<engine::Text>(_scene, "Title").GetText() + (Shown("Back") ? " <" : "") +
               (Shown("Next") ? " >" : "");
    };
    EXPECT_EQ(state(), "Page 1 >");
    // On the first panel a step back must leave the page at 0 and not wrap round to the last.
    pager.Click_Prev();
    EXPECT_EQ(pager.Page(), 0);
    pager.Click_Next();
    EXPECT_EQ(state(), "Page 2 < >");
    EXPECT_FALSE(Shown("Page 1"));
    EXPECT_TRUE(Shown("Page 2"));
    PressKey(Key::RightArrow);
    EXPECT_EQ(state(), "Page 3 <");
    pager.Click_Next();
    PressKey(Key::RightArrow);
    EXPECT_EQ(pager.Page(), 2) << "nothing past the last";
    PressKey(Key::LeftArrow);
    EXPECT_EQ(state(), "Page 2 < >");
    EXPECT_FALSE(Shown("Page 3"));
}

// Neither an empty pager nor one without a title trips over what it lacks.
TEST_F(CheatsTest, APagerWithoutPanelsOrTitleStaysStill) {
    Load(json::array({Pager(0, false)}));
    CtrPanel& pager = ComponentNamed<CtrPanel>(_scene, "Pager");
    pager.Click_Next();
    pager.Click_Prev();
    PressKey(Key::RightArrow);
    EXPECT_EQ(pager.Page(), 0);
    EXPECT_TRUE(pager.Panels().empty());
    EXPECT_FALSE(Shown("Next"));
}

json TogglePanel() {
    json holder = Named("Cheats", 1);
    holder["components"] = {{{"type", "CheatPanelToggle"}, {"fields", {{"_panel", Ref(2)}}}}};
    // The panel is active in the scene, so it is the toggle that has to hide it at the start.
    holder["children"] = {Named("Cheat Panel", 2)};
    return holder;
}

TEST_F(CheatsTest, FOneOpensAndClosesThePanelOnlyInARunWithCheats) {
    Load(json::array({TogglePanel()}));
    EXPECT_FALSE(Shown("Cheat Panel")) << "hidden from the start";
    PressKey(Key::F1);
    EXPECT_FALSE(Shown("Cheat Panel"));
    // Asking for the module is what allows cheats in this run: the same key did nothing before
    // this line and opens the panel after it.
    _engine->Module<CheatsAllowed>();
    PressKey(Key::F1);
    EXPECT_TRUE(Shown("Cheat Panel"));
    // A frame without a new press; a toggle that still saw the old one would close the panel here.
    _engine.Step();
    EXPECT_TRUE(Shown("Cheat Panel")) << "one press, one change";
    PressKey(Key::F1);
    EXPECT_FALSE(Shown("Cheat Panel"));
}

json LevelDropdown() {
    json levels = Named("Levels", 1);
    levels["components"] = {
        {{"type", "Dropdown"}, {"id", 2}, {"fields", {{"_options", {"Level 1", "Level 2", "Level 3"}}}}},
        {{"type", "LevelCheat"}, {"fields", {{"_dropdown", Ref(2)}}}}};
    return levels;
}

TEST_F(CheatsTest, TheLevelDropDownOpensOnTheLevelShownAndJumpsStraightToTheOneChosen) {
    Load(json::array({LevelDropdown()}), 3);
    engine::Dropdown& levels = ComponentNamed<engine::Dropdown>(_scene, "Levels");
    // The scene was loaded with build index 3, and the options count from 0 for level 1, so the
    // value is 3 - 1 = 2.
    EXPECT_EQ(levels.Value(), 2);
    std::ofstream(_assets.Path() / "Level2.json")
        << json{{"name", "Level2"}, {"objects", json::array()}}.dump();
    // Option 1 leads to build index 2, which is Level2.json, written just above so that the load
    // finds it.
    levels.SetValue(1);
    _engine.Step(2);
    ASSERT_NE(_engine->Scenes().ActiveScene(), nullptr);
    EXPECT_EQ(_engine->Scenes().ActiveScene()->Name(), "Level2");
}

TEST_F(CheatsTest, ALevelOutsideTheBuildIsLoggedAndOpensNothing) {
    Load(json::array({LevelDropdown()}), 1);
    // The options run from 0 to 2. An option of -1 would give index 0, the boot scene, and 3 would
    // give index 4, past the four entries. Each of the three calls logs one error.
    for (int level : {-1, 3, 9}) {
        ComponentNamed<LevelCheat>(_scene, "Levels").ChangeLevel(level);
    }
    _engine.Step(2);
    EXPECT_EQ(_engine->Scenes().ActiveScene(), _scene);
    EXPECT_EQ(_engine.LogOf(engine::LogKind::Error).size(), 3u);
}

} // namespace
