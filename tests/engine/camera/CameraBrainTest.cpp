/*
 * Steps a test engine and checks which virtual camera the brain makes live, where the main camera
 * then stands and what is reported. The fixture turns both brain events into short texts in
 * _reports, so a test can compare kind, order and number of changes at once. Changes to priority
 * or enabled state are followed by a step before the result is read.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Vector3;
using engine::VirtualCamera;

class CameraBrainTest : public ::testing::Test {
  protected:
    // _brain is bound to a module of _engine, so _engine must stay declared above it: members are
    // initialised in the order of their declaration.
    CameraBrainTest() : _brain(_engine->Module<engine::CameraBrain>()) {
        _main = &_engine->CreateObject("Main Camera");
        _main->AddComponent<engine::Camera>();
        _brain.CameraActivatedEvent.Subscribe(
            [this](VirtualCamera* n, VirtualCamera* o) { Note("blend", n, o); });
        _brain.CameraCutEvent.Subscribe([this](VirtualCamera* n, VirtualCamera* o) { Note("cut", n, o); });
    }

    VirtualCamera& Add(const std::string& name, int priority, Vector3 position) {
        engine::GameObject& o = _engine->CreateObject(name);
        o.GetTransform().SetPosition(position);
        auto* camera = o.AddComponent<VirtualCamera>();
        camera->SetPriority(priority);
        return *camera;
    }

    // A report reads kind, new camera, old camera, with "none" for null: a cut from A to B is "cut
    // B A".
    void Note(const char* kind, VirtualCamera* n, VirtualCamera* o) {
        auto name = [](VirtualCamera* c) { return c ? c->GetGameObject().Name() : std::string("none"); };
        _reports.push_back(std::string(kind) + " " + name(n) + " " + name(o));
    }

    Vector3 MainPosition() { return _main->GetTransform().Position(); }

    TestEngine _engine;
    engine::CameraBrain& _brain;
    engine::GameObject* _main = nullptr;
    std::vector<std::string> _reports;
};

TEST_F(CameraBrainTest, PicksTheHighestPositivePriorityAndTheLatestOnATie) {
    // With a blend time of 0 a change is a cut, so the main camera is at its new place after one
    // step.
    _brain.SetBlendTime(0);
    VirtualCamera& a = Add("A", 10, {1, 0, 0});
    VirtualCamera& idle = Add("Idle", 0, {9, 0, 0});
    Add("Low", -1, {8, 0, 0});
    _engine.Step();
    EXPECT_EQ(_brain.LiveCamera(), &a);
    EXPECT_EQ(MainPosition().x, 1);

    VirtualCamera& b = Add("B", 10, {2, 0, 0});
    _engine.Step();
    EXPECT_EQ(_brain.LiveCamera(), &b);
    // Setting the same priority again counts as the latest change, so A wins back the tie at 10
    // from B.
    a.SetPriority(10);
    _engine.Step();
    EXPECT_EQ(_brain.LiveCamera(), &a);
    // Priority 0 kept this camera out so far, though it was added after A; a positive value lets
    // it compete.
    idle.SetPriority(100000);
    _engine.Step();
    EXPECT_EQ(_brain.LiveCamera(), &idle);
    EXPECT_EQ(_reports, (std::vector<std::string>{"cut A none", "cut B A", "cut A B", "cut Idle A"}));
}

TEST_F(CameraBrainTest, BlendsFromTheCurrentPoseAndReportsOnce) {
    _brain.SetBlendTime(1);
    _main->GetTransform().SetPosition({0, 0, 0});
    Add("A", 10, {6, 0, 0});
    _engine.Step();
    ASSERT_NE(_brain.ActiveBlend(), nullptr);
    EXPECT_FLOAT_EQ(_brain.ActiveBlend()->duration, 1);
    // The blend starts from where the main camera stood, so the first frame still shows x at 0.
    EXPECT_EQ(MainPosition().x, 0);
    // Thirty more frames are half of the one second blend, so x is near 3, half of the way to 6.
    // The next 31 carry it past the end.
    _engine.Step(30);
    EXPECT_NEAR(MainPosition().x, 3, 0.01);
    _engine.Step(31);
    EXPECT_EQ(_brain.ActiveBlend(), nullptr);
    EXPECT_FLOAT_EQ(MainPosition().x, 6);
    EXPECT_EQ(_reports, (std::vector<std::string>{"blend A none"}));
}

TEST_F(CameraBrainTest, WithNoLiveCameraLeavesTheSceneCameraToScripts) {
    _brain.SetBlendTime(0);
    VirtualCamera& a = Add("A", 10, {1, 0, 0});
    _engine.Step();
    a.SetEnabled(false);
    // Moved after the camera was disabled: a brain that still wrote the pose would put x back to
    // 1.
    _main->GetTransform().SetPosition({5, 5, 5});
    _engine.Step();
    EXPECT_EQ(_brain.LiveCamera(), nullptr);
    EXPECT_EQ(MainPosition().x, 5);
    a.SetEnabled(true);
    _engine.Step();
    EXPECT_EQ(MainPosition().x, 1);
    // Losing the last live camera adds no report, and its return names "none" as the old one, not
    // A.
    EXPECT_EQ(_reports, (std::vector<std::string>{"cut A none", "cut A none"}));
}

TEST_F(CameraBrainTest, LeavingTheLiveCameraReportsItAsTheOldOne) {
    struct Case {
        const char* name;
        std::function<void(VirtualCamera&)> leave;
    };
    const Case cases[] = {
        {"Disabled", [](VirtualCamera& c) { c.SetEnabled(false); }},
        {"Deactivated", [](VirtualCamera& c) { c.GetGameObject().SetActive(false); }},
        {"PriorityDropped", [](VirtualCamera& c) { c.SetPriority(0); }},
    };
    _brain.SetBlendTime(0);
    VirtualCamera& b = Add("B", 10, {2, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualCamera& a = Add(std::string("A ") + c.name, 20, {1, 0, 0});
        _engine.Step();
        // Drops the report of A taking over from B, so what remains comes from the leaving alone.
        _reports.clear();
        c.leave(a);
        _engine.Step();
        EXPECT_EQ(_brain.LiveCamera(), &b);
        EXPECT_EQ(_reports, (std::vector<std::string>{"cut B A " + std::string(c.name)}));
        // Keeps this camera out of the later rounds, whichever way it left, so each starts with B
        // live.
        a.SetEnabled(false);
    }
}

TEST_F(CameraBrainTest, ADestroyedLiveCameraIsNotReportedAsTheOldOne) {
    _brain.SetBlendTime(0);
    VirtualCamera& a = Add("A", 20, {1, 0, 0});
    Add("B", 10, {2, 0, 0});
    _engine.Step();
    _engine->Destroy(a.GetGameObject());
    // The second step would show a late or repeated report. The old camera reads "none", because a
    // destroyed one is not handed to the handlers.
    _engine.Step(2);
    EXPECT_EQ(_reports, (std::vector<std::string>{"cut A none", "cut B none"}));
}

} // namespace
