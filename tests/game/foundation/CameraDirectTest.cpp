#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/inject/Composition.h"
#include "game/GameTypes.h"
#include "game/foundation/Camera/DirectCamera.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

nlohmann::json At(const std::string& name, int id, std::vector<float> position) {
    return {{"name", name}, {"id", id}, {"position", position}};
}

// A rig 10 above and 10 behind the player at the origin; b = 1, L = 2, A = 1, speed 10; targets "A"
// 30 to the right and "B" 30 further; frames of 1/8 s. The follow camera is off, as callers turn
// it off for a flight.
class CameraDirectTest : public ::testing::Test {
  protected:
    CameraDirectTest() {
        RegisterGameTypes(_engine->Types());
        _engine->Module<engine::Composition>();
        nlohmann::json rig = {{"name", "Main Camera"},
                              {"id", 2},
                              {"position", {0, 10, -10}},
                              {"components",
                               {{{"type", "Camera"}, {"id", 3}, {"fields", {{"_fieldOfView", 60}}}},
                                {{"type", "DirectCamera"},
                                 {"id", 4},
                                 {"fields",
                                  {{"_target", {{"ref", 10}}},
                                   {"_speed", 10},
                                   {"_beforeMovingDuration", 1},
                                   {"_lookingDuration", 2},
                                   {"_afterMovingDuration", 1}}}},
                                {{"type", "FollowCamera"},
                                 {"id", 5},
                                 {"fields", {{"_target", {{"ref", 10}}}, {"_camera", {{"ref", 7}}}}}}}}};
        nlohmann::json context = {{"name", "Context"},
                                  {"id", 1},
                                  {"components",
                                   {{{"type", "SceneContext"}},
                                    {{"type", "BindInstaller"},
                                     {"fields",
                                      {{"_directCamera", {{"ref", 4}}},
                                       {"_followCamera", {{"ref", 5}}},
                                       {"_camera", {{"ref", 3}}}}}}}}};
        nlohmann::json follow = {
            {"name", "Follow"},
            {"id", 6},
            {"components", {{{"type", "VirtualCamera"}, {"id", 7}, {"fields", {{"_priority", 10}}}}}}};
        nlohmann::json board = At("Board", 13, {5, 0, 5});
        board["tag"] = "Bilboard";
        nlohmann::json objects = {context,
                                  board,
                                  rig,
                                  follow,
                                  At("Player", 10, {0, 0, 0}),
                                  At("A", 11, {30, 0, 0}),
                                  At("B", 12, {60, 0, 0})};
        std::ofstream(_assets.Path() / "Scene.json")
            << nlohmann::json{{"name", "Fly"}, {"objects", objects}}.dump();
        _scene = _engine->Scenes().LoadSceneFile("Scene.json");
        _rig = _scene->FindByName("Main Camera")->GetComponent<DirectCamera>();
        _scene->FindByName("Main Camera")->GetComponent<FollowCamera>()->SetEnabled(false);
        _engine.Step(1, FRAME);
    }

    engine::Transform* Find(const std::string& name) { return &_scene->FindByName(name)->GetTransform(); }
    void Listen() {
        _rig->AchieveTargetEvent.Subscribe([this] { Note("arrived"); });
        _rig->FovIncreasedEvent.Subscribe([this] { Note("zoomed"); });
        _rig->FinishEvent.Subscribe([this] { Note("finished"); });
    }
    void Note(const std::string& what) {
        _log.push_back(
            what + " " + std::to_string(_frame) + " x" +
            std::to_string(static_cast<int>(std::lround(_rig->GetGameObject().GetTransform().Position().x))));
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++_frame;
            _engine.Step(1, FRAME);
        }
    }

    static constexpr float FRAME = 0.125f;
    TempFolder _assets;
    TestEngine _engine{{{}, 1, _assets.Path()}};
    engine::Scene* _scene = nullptr;
    DirectCamera* _rig = nullptr;
    std::vector<std::string> _log;
    int _frame = 0;
};

TEST_F(CameraDirectTest, AFlightReachesItsTargetRaisesEachEventOnceAndReturnsHome) {
    Listen();
    _rig->AddTarget(Find("A"), true);
    _rig->AddTarget(Find("A"), true);
    EXPECT_TRUE(_rig->InProcess());
    EXPECT_FALSE(_rig->ReadyForSend());
    Step(60);
    EXPECT_TRUE(_rig->ReadyForSend());
    Step(40);
    // Arrival at b + T = 4 s, zoom-in done 1 s later, look over at 7 s, home 3 s later, A = 1 s after.
    EXPECT_EQ(_log, (std::vector<std::string>{"arrived 32 x30", "zoomed 40 x30", "finished 88 x0"}));
    EXPECT_FALSE(_rig->InProcess());
    EXPECT_FLOAT_EQ(_rig->Camera()->FieldOfView(), 60);
    EXPECT_FLOAT_EQ(_rig->GetGameObject().GetTransform().Position().z, -10);
}

TEST_F(CameraDirectTest, ATargetAddedDuringAFlightIsVisitedNextAndHomeOnceAtTheEnd) {
    Listen();
    _rig->AddTarget(Find("A"), true);
    Step(16);
    _rig->AddTarget(Find("B"), true);
    Step(170);
    // B: 1 s wait and 3 s of travel after A's look; the way home is 6 s.
    EXPECT_EQ(_log, (std::vector<std::string>{"arrived 32 x30", "zoomed 40 x30", "arrived 88 x60",
                                              "finished 168 x0"}));
}

// The delivery car's stop is asked for at each of its visits: one asked for while the rig flew home
// must still be flown to when asked again.
TEST_F(CameraDirectTest, ATargetAskedForOnTheWayHomeIsFlownToWhenAskedAgain) {
    Listen();
    _rig->AddTarget(Find("A"), true);
    Step(64);
    _rig->AddTarget(Find("B"), true);
    Step(36);
    _rig->AddTarget(Find("B"), true);
    EXPECT_TRUE(_rig->InProcess());
    Step(200);
    // The first flight is home at 88; the second leaves at 100, reaches B 7 s later and is home 10 s
    // after that.
    EXPECT_EQ(_log, (std::vector<std::string>{"arrived 32 x30", "zoomed 40 x30", "finished 88 x0",
                                              "arrived 156 x60", "zoomed 164 x60", "finished 236 x0"}));
}

TEST_F(CameraDirectTest, HomeAsTargetZoomsInPlace) {
    Listen();
    _rig->AddTarget(Find("Player"), true);
    EXPECT_FALSE(_rig->InProcess());
    Step(40);
    EXPECT_EQ(_log, (std::vector<std::string>{"finished 32 x0"}));
}

// A caller's callback runs when the zoom-in at its own target ends, however the target was asked
// for; a target the rig will not show runs it at once, or when the flight it came too late for ends.
TEST_F(CameraDirectTest, AZoomCallbackRunsWhenTheZoomInAtItsTargetEnds) {
    struct Case {
        const char* name;
        // Frames stepped before the asking target, and whether something flies first.
        int askAt;
        const char* target;
        bool flightToA;
        int zoomedAt;
    };
    const Case cases[] = {
        // From idle: b + T + L/2 = 5 s.
        {"the first target of a flight", 0, "A", false, 40},
        // B is reached at 11 s, as in the flight test above; its zoom-in ends 1 s later.
        {"a later target", 16, "B", true, 96},
        {"a target already queued", 8, "A", true, 40},
        // b + L/2 after the call.
        {"home, zoomed in place", 0, "Player", false, 16},
        {"no target", 0, nullptr, false, 0},
        // The way home starts at 7 s and ends, A included, at 11 s: B is never flown to.
        {"a target asked for on the way home", 64, "B", true, 88},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Step(200);
        _frame = 0;
        if (c.flightToA) {
            _rig->AddTarget(Find("A"), true);
        }
        Step(c.askAt);
        int zoomedAt = -1;
        _rig->AddTarget(c.target ? Find(c.target) : nullptr, true, [&] { zoomedAt = _frame; });
        Step(200);
        EXPECT_EQ(zoomedAt, c.zoomedAt);
    }
}

TEST_F(CameraDirectTest, SpeedTextThatIsNoPositiveNumberKeepsTheSpeed) {
    for (const char* text : {"abc", "0", "-3", "", "5x", "nan"}) {
        _rig->ChangeSpeed(text);
        EXPECT_FLOAT_EQ(_rig->Speed(), 10) << text;
    }
    _rig->ChangeSpeed("2.5");
    EXPECT_FLOAT_EQ(_rig->Speed(), 2.5);
}

TEST_F(CameraDirectTest, FollowCameraSwitchesOnlyItsVirtualCameraAndTurnsBillboards) {
    auto& follow = *_rig->GetGameObject().GetComponent<FollowCamera>();
    auto& camera = *_scene->FindByName("Follow")->GetComponent<engine::VirtualCamera>();
    EXPECT_FALSE(camera.Enabled());
    follow.SetEnabled(true);
    EXPECT_TRUE(camera.Enabled());
    EXPECT_FLOAT_EQ(follow.DistanceToTarget().z, -10);

    _rig->GetGameObject().GetTransform().SetEulerAngles({30, 45, 0});
    follow.RotateBilboardToCamera();
    engine::Vector3 got = Find("Board")->Forward();
    engine::Vector3 want = engine::Quaternion::Euler({-30, 225, 0}) * engine::Vector3::Forward();
    EXPECT_NEAR(got.x, want.x, 1e-5);
    EXPECT_NEAR(got.y, want.y, 1e-5);
    EXPECT_NEAR(got.z, want.z, 1e-5);
}

} // namespace
