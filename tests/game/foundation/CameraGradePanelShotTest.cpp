/*
 * Plays a camera shot that holds until the grade panel's confirm event, in a small scene written
 * as JSON and loaded at run time. The fixture takes the transition queue from the context's
 * container, and the panel and two shots from their scene objects. The tests add shots to the
 * queue, step frames and raise the confirm by hand, then look at the live camera, the shot's
 * events and the queue's progress.
 */
#include "engine/assets/TypeRegistry.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/inject/Composer.h"
#include "engine/inject/Composition.h"
#include "engine/inject/Installer.h"
#include "game/GameTypes.h"
#include "game/foundation/Camera/CinemachineCameraTransition.h"
#include "game/foundation/Camera/CinemachineGradePanelTransition.h"
#include "game/foundation/Camera/TransitionQueue.h"
#include "game/workplace/grades/GradePanel.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace {

using Tessary::Camera::BaseCinemachineTransition;
using Tessary::Grade::UI::GradePanel;

// The grade panel with its level label and premium button, and no cells.
nlohmann::json PanelObject() {
    // The refs 33 to 35 name the child objects below while 31 names the button component, so
    // object ids and component ids must not clash within the scene.
    nlohmann::json premium = {{"name", "Premium"},
                              {"id", 30},
                              {"components",
                               {{{"type", "Button"}, {"id", 31}},
                                {{"type", "AdsGetButton"},
                                 {"id", 32},
                                 {"fields",
                                  {{"_button", {{"ref", 31}}},
                                   {"_adsImage", {{"ref", 33}}},
                                   {"_adsText", {{"ref", 34}}},
                                   {"_loadingImage", {{"ref", 35}}}}}}}},
                              {"children",
                               {{{"name", "Image"}, {"id", 33}},
                                {{"name", "Text"}, {"id", 34}},
                                {{"name", "Loading"}, {"id", 35}}}}};
    return {{"name", "Panel"},
            {"id", 5},
            {"components",
             {{{"type", "Tessary.Grade.UI.GradePanel"},
               {"id", 6},
               {"fields", {{"_levelText", {{"ref", 8}}}, {"_adsGetButton", {{"ref", 32}}}}}}}},
            {"children",
             {{{"name", "Level"}, {"id", 7}, {"components", {{{"type", "Text"}, {"id", 8}}}}}, premium}}};
}

// Takes three ids in a row for the object, its camera and the transition: 10 uses 10, 11 and 12,
// so callers must leave gaps. Priority -1 keeps the camera below the follow camera's 10 until the
// queue plays the shot.
nlohmann::json Shot(const std::string& name, int id, const char* type, nlohmann::json fields) {
    fields["_camera"] = {{"ref", id + 1}};
    return {{"name", name},
            {"id", id},
            {"components",
             {{{"type", "VirtualCamera"}, {"id", id + 1}, {"fields", {{"_priority", -1}}}},
              {{"type", type}, {"id", id + 2}, {"fields", fields}}}}};
}

// The follow camera, a grade-place shot "Grade" and a timed shot "Next" (1 s), cut without blends.
class CameraGradePanelShotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterGameTypes(_engine->Types());
        _engine->Module<engine::Composition>();
        _engine->Module<engine::CameraBrain>().SetBlendTime(0);
        // Braces decide the JSON kind: a list of string-keyed pairs becomes an object and other
        // lists become arrays, so a lone component needs its extra pair of braces to stay an
        // array.
        nlohmann::json objects = {
            {{"name", "Context"},
             {"id", 1},
             {"components",
              {{{"type", "SceneContext"}},
               {{"type", "CinemachineInstaller"}, {"fields", {{"_followCamera", {{"ref", 3}}}}}},
               {{"type", "GradeInstaller"}, {"fields", {{"_panel", {{"ref", 6}}}}}}}}},
            {{"name", "Main Camera"}, {"id", 2}, {"components", {{{"type", "Camera"}}}}},
            {{"name", "Follow"},
             {"id", 4},
             {"components", {{{"type", "VirtualCamera"}, {"id", 3}, {"fields", {{"_priority", 10}}}}}}},
            PanelObject(),
            Shot("Grade", 10, "Tessary.Camera.CinemachineGradePanelTransition", nlohmann::json::object()),
            Shot("Next", 20, "Tessary.Camera.CinemachineCameraTransition", {{"_duration", 1}})};
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the load below reads it.
        std::ofstream(_assets.Path() / "Scene.json")
            << nlohmann::json{{"name", "Grade"}, {"objects", objects}}.dump();
        engine::Scene& scene = *_engine->Scenes().LoadSceneFile("Scene.json");
        _queue =
            &engine::ContainerOf(*scene.FindByName("Context"))->Resolve<Tessary::Camera::TransitionQueue>();
        _panel = scene.FindByName("Panel")->GetComponent<GradePanel>();
        _grade = scene.FindByName("Grade")->GetComponent<BaseCinemachineTransition>();
        _next = scene.FindByName("Next")->GetComponent<BaseCinemachineTransition>();
        _engine.Step();
    }

    std::string Live() { return _engine->Module<engine::CameraBrain>().LiveCamera()->GetGameObject().Name(); }

    // Declared before the engine, whose initializer reads its path; destruction runs in reverse,
    // so the engine goes before the folder.
    TempFolder _assets;
    TestEngine _engine{{{}, 1, _assets.Path()}};
    Tessary::Camera::TransitionQueue* _queue = nullptr;
    GradePanel* _panel = nullptr;
    BaseCinemachineTransition* _grade = nullptr;
    BaseCinemachineTransition* _next = nullptr;
};

TEST_F(CameraGradePanelShotTest, HoldsUntilTheConfirmThenHandsOverToTheNextShotOnce) {
    int arrivals = 0;
    int resets = 0;
    _grade->FinishedTargetEvent.Subscribe([&] { ++arrivals; });
    _grade->FinishedTransitionEvent().Subscribe([&] { ++resets; });
    _queue->AddCamera(*_grade);
    _queue->AddCamera(*_next);
    // Time alone does not end this shot: 600 frames bring one arrival and no completion.
    _engine.Step(600);
    EXPECT_EQ(Live(), "Grade");
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(_grade->IsComplete());
    EXPECT_TRUE(_queue->InProgress());

    // The handlers run inside Raise, so the reset, the completion and the idle priority show
    // before another frame; the change of live camera is checked after one.
    _panel->ConfirmedGradeEvent.Raise(2);
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(_grade->IsComplete());
    EXPECT_EQ(_grade->Camera()->Priority(), BaseCinemachineTransition::IDLE_PRIORITY);
    _engine.Step();
    EXPECT_EQ(Live(), "Next");

    // The shot has already ended, so this second confirm must not reset it again while "Next" is
    // showing.
    _panel->ConfirmedGradeEvent.Raise(0);
    EXPECT_EQ(resets, 1);
    _engine.Step(120);
    EXPECT_EQ(Live(), "Follow");
    EXPECT_FALSE(_queue->InProgress());
}

TEST_F(CameraGradePanelShotTest, AConfirmBeforeTheShotStartsLeavesItWaiting) {
    // The shot is not playing yet and the confirm is not remembered, so once added it still waits
    // for one of its own.
    _panel->ConfirmedGradeEvent.Raise(0);
    _queue->AddCamera(*_grade);
    _engine.Step(60);
    EXPECT_EQ(Live(), "Grade");
    EXPECT_FALSE(_grade->IsComplete());
}

} // namespace
