/*
 * Tests on/off switches from the stored preference through to the knob, the track colour and the
 * audio volumes. The fixture builds a scene in JSON with the switches and the audio sources they
 * drive, loads it and runs one frame. Tests then toggle segments, step the engine until the turn
 * is over and read the result back from the scene and the preferences. Toggles are checked within
 * one run and across engine restarts, and a last test expects the load to fail when a needed field
 * is empty.
 */
#include "engine/core/Scene.h"
#include "engine/inject/Composition.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Image.h"
#include "game/GameTypes.h"
#include "game/foundation/Settings/SettingSegment.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;
using UI::Settings::SettingSegment;

// Each name serves as object name, as prefix of the child names and as the preference key the
// state is stored under.
const char* const SETTINGS[] = {"Music", "Sounds", "Vibration"};
const engine::Vector3 OFF_MARK{-1, 0, 0};
const engine::Vector3 KNOB_ON{1, 0, 0};
const engine::Color ON_COLOR{0, 1, 0, 1};
const engine::Color OFF_COLOR{0.5f, 0.5f, 0.5f, 1};
constexpr float TURN_DURATION = 0.25f;

// One switch: the segment on "<name>" (id base) with its knob (base + 2), off mark (base + 4) and
// track image (base + 7).
nlohmann::json Segment(const std::string& name, int base) {
    // With base 10 the segment component is 11, the knob 12, the off mark 14, the track object 16
    // and its image 17. Bases must lie at least 8 apart to keep the ids distinct. Knob and mark
    // are referred to by object id, the image by component id.
    nlohmann::json fields = {{"_originToggle", {{"ref", base + 2}}},
                             {"_finishToggle", {{"ref", base + 4}}},
                             {"_progressbarImage", {{"ref", base + 7}}},
                             {"_turnOnColor", {ON_COLOR.r, ON_COLOR.g, ON_COLOR.b, ON_COLOR.a}},
                             {"_turnOffColor", {OFF_COLOR.r, OFF_COLOR.g, OFF_COLOR.b, OFF_COLOR.a}},
                             {"_turnDuration", TURN_DURATION},
                             {"_settingName", name}};
    nlohmann::json children = {
        {{"name", name + " Knob"}, {"id", base + 2}, {"position", {KNOB_ON.x, KNOB_ON.y, KNOB_ON.z}}},
        {{"name", name + " Off"}, {"id", base + 4}, {"position", {OFF_MARK.x, OFF_MARK.y, OFF_MARK.z}}},
        {{"name", name + " Track"},
         {"id", base + 6},
         {"components", {{{"type", "Image"}, {"id", base + 7}}}}}};
    return {{"name", name},
            {"id", base},
            {"components", {{{"type", "UI.Settings.SettingSegment"}, {"id", base + 1}, {"fields", fields}}}},
            {"children", children}};
}

// The options window with its three switches, the music source and two effect sources.
class OptionsWindowTest : public ::testing::Test {
  protected:
    // Runs one frame after loading, so tests see the state after start-up. Types and module are
    // registered in each call, because a test may call this again after a restart. The given
    // fields replace those of the Music segment; the default empty object changes nothing.
    engine::Scene& Load(const nlohmann::json& musicSegmentFields = nlohmann::json::object()) {
        RegisterGameTypes(_engine->Types());
        _engine->Module<engine::Composition>();
        nlohmann::json music = Segment("Music", 10);
        music["components"][0]["fields"].update(musicSegmentFields);
        // Source 101 follows the Music segment (11); sources 102 and 103 follow the Sounds segment
        // (21). Volumes is therefore read as music first, then the two effects. The Vibration
        // segment (31) is wired to no source.
        nlohmann::json audio = {
            {"name", "Audio"},
            {"id", 100},
            {"components",
             {{{"type", "AudioSource"}, {"id", 101}, {"fields", {{"_clip", "theme"}}}},
              {{"type", "AudioSource"}, {"id", 102}, {"fields", {{"_clip", "coin"}}}},
              {{"type", "AudioSource"}, {"id", 103}, {"fields", {{"_clip", "step"}}}},
              {{"type", "Audio.MusicTurner"},
               {"fields", {{"_source", {{"ref", 101}}}, {"_segment", {{"ref", 11}}}}}},
              {{"type", "Audio.SoundsTurner"},
               {"fields", {{"_segment", {{"ref", 21}}}, {"_sources", {{{"ref", 102}}, {{"ref", 103}}}}}}}}}};
        nlohmann::json objects = {audio, music, Segment("Sounds", 20), Segment("Vibration", 30)};
        std::ofstream(_assets.Path() / "Options.json")
            << nlohmann::json{{"name", "Options"}, {"objects", objects}}.dump();
        engine::Scene& scene = *_engine->Scenes().LoadSceneFile("Options.json");
        _engine.Step();
        return scene;
    }

    // The name must be that of an object carrying a segment, since both lookups are dereferenced
    // directly.
    SettingSegment& SegmentOf(engine::Scene& scene, const std::string& name) {
        return *scene.FindByName(name)->GetComponent<SettingSegment>();
    }
    engine::Vector3 Knob(engine::Scene& scene, const std::string& name) {
        return scene.FindByName(name + " Knob")->GetTransform().LocalPosition();
    }
    engine::Color Track(engine::Scene& scene, const std::string& name) {
        return scene.FindByName(name + " Track")->GetComponent<engine::Image>()->GetColor();
    }
    std::vector<float> Volumes(engine::Scene& scene) {
        std::vector<float> volumes;
        for (engine::AudioSource* source : scene.FindByName("Audio")->GetComponents<engine::AudioSource>()) {
            volumes.push_back(source->Volume());
        }
        return volumes;
    }
    // The cast drops the fraction of a frame, and the two added frames more than make up for it.
    // At a frame time of 0.02, for example, 12.5 becomes 12, and 14 frames cover 0.28 seconds of
    // the 0.25 needed.
    void Finish() { _engine.Step(static_cast<int>(TURN_DURATION / TestEngine::FRAME_TIME) + 2); }
    // The default of -1 tells a key that was never stored from a stored 0, which means off.
    int Stored(const std::string& key) { return _engine->Prefs().GetInt(key, -1); }

    TempFolder _assets;
    TestEngine _engine{{{}, 1, _assets.Path()}};
};

TEST_F(OptionsWindowTest, FirstStartShowsEverySwitchOnStoresOneAndPlaysAtFullVolume) {
    engine::Scene& scene = Load();
    for (const char* name : SETTINGS) {
        EXPECT_TRUE(SegmentOf(scene, name).IsOn()) << name;
        EXPECT_EQ(Stored(name), 1) << name;
        EXPECT_EQ(Knob(scene, name), KNOB_ON) << name;
        EXPECT_EQ(Track(scene, name), ON_COLOR) << name;
    }
    EXPECT_EQ(Volumes(scene), (std::vector<float>{1, 1, 1}));
}

TEST_F(OptionsWindowTest, ToggleTwiceRaisesOffThenOnAndAnimatesBothWays) {
    engine::Scene& scene = Load();
    std::vector<bool> raised;
    SegmentOf(scene, "Music").ToggledEvent.Subscribe([&](bool state) { raised.push_back(state); });
    SegmentOf(scene, "Sounds").ToggledEvent.Subscribe([&](bool state) { raised.push_back(state); });

    SegmentOf(scene, "Music").Toggle();
    SegmentOf(scene, "Sounds").Toggle();
    // No frame has run since the toggles, so the new state must be stored at once and not when the
    // turn ends.
    EXPECT_EQ(Stored("Music"), 0);
    EXPECT_EQ(Stored("Sounds"), 0);
    Finish();
    EXPECT_EQ(Knob(scene, "Music"), OFF_MARK);
    EXPECT_EQ(Track(scene, "Music"), OFF_COLOR);
    EXPECT_EQ(Volumes(scene), (std::vector<float>{0, 0, 0}));

    SegmentOf(scene, "Music").Toggle();
    SegmentOf(scene, "Sounds").Toggle();
    Finish();
    // Both switches append to this one list: each raises false in the first round and true in the
    // second.
    EXPECT_EQ(raised, (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(Stored("Music"), 1);
    EXPECT_EQ(Knob(scene, "Music"), KNOB_ON);
    EXPECT_EQ(Track(scene, "Music"), ON_COLOR);
    EXPECT_EQ(Volumes(scene), (std::vector<float>{1, 1, 1}));
}

// A state set from outside is the one the next toggle flips.
TEST_F(OptionsWindowTest, ToggleAfterASetWithoutAnimationFlipsTheStateSet) {
    engine::Scene& scene = Load();
    SettingSegment& vibration = SegmentOf(scene, "Vibration");
    vibration.ValueTurn(false);
    // No frame is stepped before this check: ValueTurn has to place the knob at once, where a
    // toggle needs Finish.
    EXPECT_EQ(Knob(scene, "Vibration"), OFF_MARK);
    vibration.Toggle();
    // Flipping the false just set gives true; flipping the true from start-up would have given
    // false.
    EXPECT_TRUE(vibration.IsOn());
    EXPECT_EQ(Stored("Vibration"), 1);
}

TEST_F(OptionsWindowTest, SwitchesSurviveARestart) {
    // Each run changes one switch, so the last load also shows that Music stays off through a run
    // that did not touch it. The scene is loaded anew after each restart.
    SegmentOf(Load(), "Music").Toggle();
    _engine.Restart();
    SegmentOf(Load(), "Vibration").Toggle();
    _engine.Restart();
    engine::Scene& scene = Load();
    EXPECT_FALSE(SegmentOf(scene, "Music").IsOn());
    EXPECT_TRUE(SegmentOf(scene, "Sounds").IsOn());
    EXPECT_FALSE(SegmentOf(scene, "Vibration").IsOn());
    // Only the frame inside Load has run, so a stored off state must show without waiting out the
    // turn.
    EXPECT_EQ(Knob(scene, "Music"), OFF_MARK);
    EXPECT_EQ(Track(scene, "Vibration"), OFF_COLOR);
    EXPECT_EQ(Volumes(scene)[0], 0);
    EXPECT_EQ(Stored("Music"), 0);
    EXPECT_EQ(Stored("Vibration"), 0);
}

TEST_F(OptionsWindowTest, ASwitchWithoutItsKnobOrKeyFailsTheLoadNamingIt) {
    for (const char* field : {"_originToggle", "_finishToggle", "_progressbarImage", "_settingName"}) {
        nlohmann::json empty = {{field, std::string(field) == "_settingName" ? nlohmann::json("") : nullptr}};
        try {
            Load(empty);
            // Unlike FAIL, this does not leave the function, so the remaining fields are still
            // tried.
            ADD_FAILURE() << field;
        } catch (const std::exception& e) {
            EXPECT_THAT(e.what(), HasSubstr("'Music': field " + std::string(field) + " is empty"));
        }
    }
}

} // namespace
