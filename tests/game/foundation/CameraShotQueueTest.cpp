/*
 * Checks the order and timing of queued camera shots by logging events with the number of the
 * frame they fall in. Load builds the scene and subscribes the log to shots A and B and to the
 * queue; each test then adds shots or fires an activator, steps frames of fixed length and
 * compares the whole log, so an event that is extra, late or out of order fails it.
 */
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/inject/Composer.h"
#include "engine/inject/Composition.h"
#include "game/GameTypes.h"
#include "game/foundation/Camera/CameraChanger.h"
#include "game/foundation/Camera/CinemachineCameraTransition.h"
#include "game/foundation/Camera/FinishedCinemachineBlend.h"
#include "game/foundation/Camera/TransitionQueue.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace {

using Tessary::Camera::CinemachineCameraTransition;

nlohmann::json Shot(const std::string& name, int id, float duration) {
    return {{"name", name},
            {"id", id},
            {"components",
             {{{"type", "VirtualCamera"}, {"id", id + 1}, {"fields", {{"_priority", -1}}}},
              {{"type", "Tessary.Camera.CinemachineCameraTransition"},
               {"id", id + 2},
               {"fields", {{"_camera", {{"ref", id + 1}}}, {"_duration", duration}}}}}}};
}

// A level's camera set: the follow camera (priority 10) and shots "A" and "B" holding 1 s each,
// with a brain blending over `blend` seconds; frames of 0.1 s.
class CameraShotQueueTest : public ::testing::Test {
  protected:
    // Must run first in each test: the blend time differs between them, and the queue and shot
    // pointers are null until the scene is loaded.
    void Load(float blend) {
        RegisterGameTypes(_engine->Types());
        _engine->Module<engine::Composition>();
        _engine->Module<engine::CameraBrain>().SetBlendTime(blend);
        nlohmann::json objects = {
            {{"name", "Context"},
             {"id", 1},
             {"components",
              {{{"type", "SceneContext"}},
               {{"type", "CinemachineInstaller"}, {"fields", {{"_followCamera", {{"ref", 3}}}}}}}}},
            {{"name", "Main Camera"}, {"id", 2}, {"components", {{{"type", "Camera"}}}}},
            {{"name", "Follow"},
             {"id", 4},
             {"components", {{{"type", "VirtualCamera"}, {"id", 3}, {"fields", {{"_priority", 10}}}}}}},
            Shot("A", 10, 1),
            Shot("B", 20, 1),
            {{"name", "Button"},
             {"id", 30},
             {"components", {{{"type", "Activator.BaseActivator"}, {"id", 31}}}}},
            {{"name", "Zone"},
             {"id", 32},
             {"components",
              {{{"type", "VirtualCamera"}, {"id", 33}, {"fields", {{"_priority", -1}}}},
               {{"type", "CameraChanger"},
                {"fields",
                 {{"_camera", {{"ref", 33}}}, {"_duration", 1}, {"_activators", {{{"ref", 31}}}}}}}}}}};
        std::ofstream(_assets.Path() / "Scene.json")
            << nlohmann::json{{"name", "Shots"}, {"objects", objects}}.dump();
        engine::Scene& scene = *_engine->Scenes().LoadSceneFile("Scene.json");
        engine::Container& container = *engine::ContainerOf(*scene.FindByName("Context"));
        _queue = &container.Resolve<Tessary::Camera::TransitionQueue>();
        _a = scene.FindByName("A")->GetComponent<CinemachineCameraTransition>();
        _b = scene.FindByName("B")->GetComponent<CinemachineCameraTransition>();
        for (auto* shot : {_a, _b}) {
            const std::string name = shot->GetGameObject().Name();
            // The name is captured by copy because the local dies with each pass of the loop while
            // the handlers stay subscribed.
            shot->FinishedTargetEvent.Subscribe([this, name] { Note("arrived " + name); });
            shot->FinishedTransitionEvent().Subscribe([this, name, shot] {
                // Logs the priority at the moment of the event: 100000 shows that the camera is
                // still raised while the reset handlers run, before it drops back to -1.
                Note("reset " + name + " at " + std::to_string(shot->Camera()->Priority()));
            });
        }
        _queue->FullFinishedCameraEvent.Subscribe([this] { Note("empty"); });
        // This frame bypasses the fixture's own Step, so _frame stays 0 and the log counts from
        // the first frame a test asks for.
        _engine.Step(1, FRAME);
    }

    void Note(const std::string& what) { _log.push_back(std::to_string(_frame) + " " + what); }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the engine runs, so an event raised during the first step is logged
            // as frame 1.
            ++_frame;
            _engine.Step(1, FRAME);
        }
    }
    std::string Live() { return _engine->Module<engine::CameraBrain>().LiveCamera()->GetGameObject().Name(); }

    static constexpr float FRAME = 0.1f;
    TempFolder _assets;
    TestEngine _engine{{{}, 1, _assets.Path()}};
    Tessary::Camera::TransitionQueue* _queue = nullptr;
    CinemachineCameraTransition* _a = nullptr;
    CinemachineCameraTransition* _b = nullptr;
    std::vector<std::string> _log;
    int _frame = 0;
};

TEST_F(CameraShotQueueTest, TwoShotsPlayInTurnAndTheNextStartsInsideTheReset) {
    Load(0.5f);
    _queue->AddCamera(*_a, [this] { Note("callback A"); });
    _queue->AddCamera(*_b);
    // A is already queued, so this add is dropped: the log below has one arrival of A and no
    // further round after B.
    _queue->AddCamera(*_a);
    EXPECT_TRUE(_queue->InProgress());
    Step(1);
    // The live camera is the one being blended to: A is live after frame 1 though it arrives in
    // frame 5.
    EXPECT_EQ(Live(), "A");
    Step(40);
    EXPECT_EQ(Live(), "Follow");
    EXPECT_FALSE(_queue->InProgress());
    EXPECT_TRUE(_a->IsComplete() && _b->IsComplete());
    // Each shot holds 10 frames (1 s) after its 0.5 s blend; B starts in the frame A resets.
    EXPECT_EQ(_log, (std::vector<std::string>{"5 arrived A", "15 reset A at 100000", "15 callback A",
                                              "20 arrived B", "30 reset B at 100000", "30 empty"}));
}

TEST_F(CameraShotQueueTest, ACutStillReportsTheArrival) {
    // Without a blend the arrival falls in the first frame, and 10 frames of hold put the reset in
    // frame 1 + 10 = 11.
    Load(0);
    _queue->AddCamera(*_a);
    Step(12);
    EXPECT_EQ(_log, (std::vector<std::string>{"1 arrived A", "11 reset A at 100000", "11 empty"}));
    EXPECT_EQ(_a->Camera()->Priority(), -1);
}

TEST_F(CameraShotQueueTest, AShotAddedAgainAfterItsResetPlaysAgain) {
    Load(0);
    _queue->AddCamera(*_a);
    Step(12);
    // The frame counter runs on when the log is cleared, so the second round arrives in frame 12 +
    // 1 = 13 and resets in 13 + 10 = 23.
    _log.clear();
    _queue->AddCamera(*_a);
    Step(12);
    EXPECT_EQ(_log, (std::vector<std::string>{"13 arrived A", "23 reset A at 100000", "23 empty"}));
}

TEST_F(CameraShotQueueTest, AZoneActivatedTwiceShowsItsViewOnceAndGivesItBack) {
    Load(0);
    auto& button =
        *_engine->Scenes().ActiveScene()->FindByName("Button")->GetComponent<Activator::BaseActivator>();
    button.InvokeActivatedEvent();
    button.InvokeActivatedEvent();
    // The view is not live after frame 4 but is after frame 6. The queue empties in frame 15,
    // which fits a cut in frame 5 and 10 frames of hold.
    Step(4);
    EXPECT_EQ(Live(), "Follow");
    Step(2);
    EXPECT_EQ(Live(), "Zone");
    EXPECT_TRUE(_queue->InProgress());
    Step(10);
    EXPECT_EQ(Live(), "Follow");
    // The zone has had its turn, so a later activation queues nothing: 30 more frames add no
    // second "empty".
    button.InvokeActivatedEvent();
    Step(30);
    EXPECT_EQ(Live(), "Follow");
    EXPECT_EQ(_log, (std::vector<std::string>{"15 empty"}));
}

} // namespace
