#pragma once

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "support/AddWithFields.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

// A 20 x 20 m floor whose top is at height 0, with a 2 m pillar in its middle, built in code; agents
// are added with the fields a scene file would give them.
class NavFixture : public ::testing::Test {
  protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    engine::GameObject& Box(const std::string& type, engine::Vector3 center, engine::Vector3 size) {
        engine::GameObject& o = _engine->CreateObject(type);
        o.GetTransform().SetPosition(center);
        AddWithFields(o, type, {{"_size", {size.x, size.y, size.z}}});
        return o;
    }
    void Level() {
        Box("NavMeshFloor", {0, -0.5f, 0}, {20, 1, 20});
        Box("NavMeshObstacle", {0, 1, 0}, {2, 2, 2});
    }
    void BuildMesh() { _nav.Build(_engine->Scenes().PersistentScene()); }
    engine::NavMeshAgent& Agent(engine::Vector3 at, nlohmann::json fields = nlohmann::json::object()) {
        engine::GameObject& o = _engine->CreateObject("agent");
        o.GetTransform().SetPosition(at);
        return AddWithFields<engine::NavMeshAgent>(o, "NavMeshAgent", fields);
    }
    engine::Vector3 Position(const engine::NavMeshAgent& agent) const {
        return agent.GetTransform().Position();
    }
    static float Flat(engine::Vector3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }
    // Inside the pillar, widened by `margin`.
    static bool InPillar(engine::Vector3 p, float margin) {
        return std::abs(p.x) < 1 + margin && std::abs(p.z) < 1 + margin;
    }
    // Steps until `done` holds (at most `frames` frames); true if it did.
    template <class F> bool StepUntil(F done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) {
                return true;
            }
            _engine.Step(1, FRAME);
        }
        return done();
    }

    TestEngine _engine;
    engine::NavWorld& _nav = _engine->Module<engine::NavWorld>();
};
