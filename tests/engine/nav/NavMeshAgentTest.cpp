/*
 * Drives NavMeshAgents over a 20 m square floor with a pillar in its middle and checks where they
 * end up. SetUp makes the floor and its mesh; a test then adds agents, gives them a destination or
 * a velocity, and moves time on in frames of 1/60 s, so 60 frames are one second. Agents of one
 * test share the engine and the crowd, so a test that loops over cases must clear away the old
 * agents before placing new ones. A destination outlasts stopping, warping and disabling, whereas
 * a velocity must be written again for each frame.
 */
#include "NavFixture.h"
#include "engine/core/Scene.h"

#include <gmock/gmock.h>

#include <functional>
#include <vector>

namespace {

using engine::Vector3;

class NavMeshAgentTest : public NavFixture {
  protected:
    void SetUp() override {
        // The floor and pillar must exist before the mesh is built from the scene, and the mesh
        // before a test adds agents that are to stand on it.
        Level();
        BuildMesh();
    }
    bool Arrived(const engine::NavMeshAgent& agent, Vector3 at, float within = 0.3f) const {
        // Only the distance along the ground counts; Flat leaves the height out.
        Vector3 d = Position(agent) - at;
        return Flat(d) < within;
    }
};

TEST_F(NavMeshAgentTest, ADestinationIsReachedAroundThePillar) {
    engine::NavMeshAgent& agent = Agent({0, 0, -5});
    ASSERT_TRUE(agent.IsOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
    // The path is not worked out within SetDestination, so it is still pending until the engine
    // has stepped.
    EXPECT_TRUE(agent.PathPending());
    bool touchedPillar = false;
    bool arrived = StepUntil(
        [&] {
            // Tested in the condition because StepUntil evaluates it before each step and once at
            // the end, so a brief touch on the way is noticed. The straight line from z -5 to 5
            // would run through the pillar.
            touchedPillar = touchedPillar || InPillar(Position(agent), 0.3f);
            return Arrived(agent, {0, 0, 5}, 0.05f);
        },
        600);
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(touchedPillar);
    EXPECT_FALSE(agent.PathPending());
    EXPECT_LT(agent.RemainingDistance(), 0.1f);
}

TEST_F(NavMeshAgentTest, ATargetInACornerOfTheMeshIsReached) {
    engine::NavMeshAgent& agent = Agent({-5, 0, -5}, {{"_radius", 0.4}});
    ASSERT_TRUE(agent.SetDestination({9.5f, 0, 9.5f}));
    // The mesh stops short of the floor's edge at 10, about 9.6 for a radius of 0.4. The
    // destination may be moved to the nearest point on it, so arrival is measured against
    // Destination and not the requested point.
    EXPECT_GT(agent.Destination().x, 9.0f) << "the mesh's corner, a radius from its edges";
    EXPECT_TRUE(StepUntil([&] { return Arrived(agent, agent.Destination(), 0.1f); }, 900));
}

TEST_F(NavMeshAgentTest, AWrittenVelocityMovesTheAgentAtOnceAndAFrameWithoutOneBrakes) {
    engine::NavMeshAgent& agent =
        Agent({-5, 0, -5}, {{"_speed", 5}, {"_acceleration", 12}, {"_obstacleAvoidance", false}});
    for (int i = 0; i < 30; ++i) {
        agent.SetVelocity({3, 0, 0});
        _engine.Step(1, FRAME);
    }
    // 30 frames at 3 m/s cover 1.5 m, from -5 to -3.5. Any time spent speeding up would leave the
    // agent short of that.
    EXPECT_NEAR(Position(agent).x, -5 + 3 * 30 * FRAME, 0.01f);
    EXPECT_NEAR(agent.Velocity().x, 3, 1e-4f);
    _engine.Step(1, FRAME);
    // One frame of braking at 12 takes off 0.2, from 3 to 2.8. A full stop takes 15 such frames,
    // so the 30 that follow are plenty.
    EXPECT_NEAR(agent.Velocity().x, 3 - 12 * FRAME, 1e-3f) << "braking at the acceleration";
    _engine.Step(30, FRAME);
    EXPECT_EQ(Flat(agent.Velocity()), 0);
}

TEST_F(NavMeshAgentTest, AVelocityIntoAWallKeepsTheAgentOnTheMesh) {
    engine::NavMeshAgent& agent = Agent({5, 0, 5}, {{"_obstacleAvoidance", false}});
    // Three seconds at 4 m/s would carry the agent 12 m, from 5 to 17 and far beyond the floor. It
    // has to be held at the mesh's edge, with no drift sideways.
    for (int i = 0; i < 180; ++i) {
        agent.SetVelocity({4, 0, 0});
        _engine.Step(1, FRAME);
        ASSERT_TRUE(agent.IsOnNavMesh());
    }
    EXPECT_LT(Position(agent).x, 9.6f);
    EXPECT_GT(Position(agent).x, 9.0f);
    EXPECT_NEAR(Position(agent).z, 5, 0.01f);
}

TEST_F(NavMeshAgentTest, AnAgentHoldsAtItsStoppingDistanceAndKeepsItsDestination) {
    engine::NavMeshAgent& agent = Agent({-6, 0, -6}, {{"_stoppingDistance", 2}});
    agent.SetDestination({4, 0, -6});
    _engine.Step(300, FRAME);
    // The way is 10 m long, so the agent halts near x = 2. Five seconds leave it time to come to a
    // complete rest.
    EXPECT_NEAR(agent.RemainingDistance(), 2, 0.3f);
    EXPECT_EQ(Flat(agent.Velocity()), 0);
    EXPECT_TRUE(agent.HasDestination());
}

TEST_F(NavMeshAgentTest, AStoppedAgentBrakesKeepsItsDestinationAndWalksOnWhenLetGo) {
    engine::NavMeshAgent& agent = Agent({-6, 0, -6});
    agent.SetDestination({6, 0, -6});
    _engine.Step(60, FRAME);
    agent.SetIsStopped(true);
    _engine.Step(60, FRAME);
    // Taken only after a second of braking, so that the exact comparison below is with an agent at
    // rest.
    Vector3 stoppedAt = Position(agent);
    _engine.Step(30, FRAME);
    EXPECT_EQ(Position(agent), stoppedAt);
    EXPECT_TRUE(agent.HasDestination());
    agent.SetIsStopped(false);
    EXPECT_TRUE(StepUntil([&] { return Arrived(agent, {6, 0, -6}); }, 600));
}

TEST_F(NavMeshAgentTest, AWarpKeepsTheDestination) {
    engine::NavMeshAgent& agent = Agent({-6, 0, -6});
    agent.SetDestination({6, 0, 6});
    _engine.Step(30, FRAME);
    EXPECT_TRUE(agent.Warp({-6, 0, 6}));
    EXPECT_NEAR(Position(agent).x, -6, 0.01f);
    // The route from the old place is of no use after the warp; the agent has to find its way to
    // the kept destination from the new one.
    EXPECT_TRUE(StepUntil([&] { return Arrived(agent, {6, 0, 6}); }, 600));
}

TEST_F(NavMeshAgentTest, AWarpOfADisabledAgentMovesItAndItsDestinationWaitsForIt) {
    engine::NavMeshAgent& agent = Agent({-6, 0, -6});
    agent.SetDestination({6, 0, 6});
    agent.SetEnabled(false);
    EXPECT_TRUE(agent.Warp({6, 0, -6}));
    EXPECT_NEAR(Position(agent).x, 6, 0.01f);
    _engine.Step(30, FRAME);
    // From {6, 0, -6} the destination lies straight along z, so any walking would show in this
    // coordinate.
    EXPECT_NEAR(Position(agent).z, -6, 0.01f) << "a disabled agent does not walk";
    agent.SetEnabled(true);
    EXPECT_TRUE(StepUntil([&] { return Arrived(agent, {6, 0, 6}); }, 600));
}

TEST_F(NavMeshAgentTest, AnAgentOffTheMeshCanNeitherWalkNorBeWarpedAway) {
    // 20 m beyond the floor's edge on both axes, so there is no mesh beneath it.
    engine::NavMeshAgent& agent = Agent({30, 0, 30});
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({0, 0, 5}));
    EXPECT_FALSE(agent.Warp({40, 0, 40}));
    EXPECT_EQ(Position(agent), (Vector3{30, 0, 30}));
    // A warp is judged by its target: the one to {40, 0, 40} failed and left the agent in place,
    // while this one brings it onto the mesh.
    EXPECT_TRUE(agent.Warp({5, 0, 5}));
    EXPECT_TRUE(agent.IsOnNavMesh());
}

TEST_F(NavMeshAgentTest, AnAgentMovedByHandWalksOnFromWhereItWasPut) {
    engine::NavMeshAgent& agent = Agent({-6, 0, -6});
    agent.SetDestination({6, 0, -6});
    _engine.Step(10, FRAME);
    // The transform is written directly, without the agent being told. On the next step it must
    // take over this place and not write its own back, which would put z near -6 again.
    agent.GetTransform().SetPosition({-6, 0, 6});
    _engine.Step(1, FRAME);
    EXPECT_GT(Position(agent).z, 5.5f);
    EXPECT_TRUE(StepUntil([&] { return Arrived(agent, {6, 0, -6}); }, 900));
}

TEST_F(NavMeshAgentTest, ALowerSpeedTakesEffectAtOnce) {
    engine::NavMeshAgent& agent = Agent({-6, 0, -6}, {{"_speed", 4}});
    agent.SetDestination({6, 0, -6});
    _engine.Step(60, FRAME);
    agent.SetSpeed(1);
    _engine.Step(60, FRAME);
    // The agent was under way with a limit of 4; the extra 0.001 only allows for rounding.
    EXPECT_LE(Flat(agent.Velocity()), 1.001f);
}

TEST_F(NavMeshAgentTest, AgentsDoNotMoveWhileTheGameIsPaused) {
    engine::NavMeshAgent& agent = Agent({-6, 0, -6});
    agent.SetDestination({6, 0, -6});
    _engine->GetTime().SetTimeScale(0);
    // Frames still pass at time scale 0, but no game time does, so the position must be exactly
    // the starting one.
    _engine.Step(30, FRAME);
    EXPECT_EQ(Position(agent), (Vector3{-6, 0, -6}));
}

// An agent that has stood at rest for a long time, alone, answers every request as one that has just
// stopped: the crowd leaving such agents out must not show.
struct LongRestCase {
    const char* name;
    std::function<void(engine::NavMeshAgent&)> act;
    // The most steps the answer may take: with 1 it has to show after a single frame.
    int frames;
    std::function<bool(const engine::NavMeshAgent&)> done;
};

TEST_F(NavMeshAgentTest, AnAgentLongAtRestAnswersAsOneJustStopped) {
    const LongRestCase cases[] = {
        {"let go", [](engine::NavMeshAgent& a) { a.SetIsStopped(false); }, 600,
         [&](const engine::NavMeshAgent& a) {
             return Arrived(a, {6, 0, -6});
         }},
        {"given a velocity",
         [](engine::NavMeshAgent& a) {
             a.SetVelocity({0, 0, 3});
         },
         1, [&](const engine::NavMeshAgent& a) { return Position(a).z > -6 + 2.9f * FRAME; }},
        {"moved by hand",
         [](engine::NavMeshAgent& a) {
             a.GetTransform().SetPosition({-6, 0, 6});
         },
         1,
         [&](const engine::NavMeshAgent& a) {
             return Flat(Position(a) - Vector3{-6, 0, 6}) < 0.01f;
         }},
        {"warped",
         [](engine::NavMeshAgent& a) {
             a.Warp({6, 0, 6});
         },
         60,
         [&](const engine::NavMeshAgent& a) {
             return Flat(Position(a) - Vector3{6, 0, 6}) < 0.01f;
         }},
        {"sent elsewhere",
         [](engine::NavMeshAgent& a) {
             a.SetIsStopped(false), a.SetDestination({-6, 0, 6});
         },
         600,
         [&](const engine::NavMeshAgent& a) {
             return Arrived(a, {-6, 0, 6});
         }},
    };
    for (const LongRestCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::NavMeshAgent& agent = Agent({-6, 0, -6});
        agent.SetDestination({6, 0, -6});
        // Stopped before the first step, so the agent never sets off and must still be exactly at
        // its start after five seconds. Its path is worked out all the same, hence no pending path
        // below.
        agent.SetIsStopped(true);
        _engine.Step(300, FRAME);
        EXPECT_TRUE(agent.IsOnNavMesh());
        EXPECT_EQ(Flat(agent.Velocity()), 0);
        EXPECT_TRUE(agent.HasDestination());
        EXPECT_FALSE(agent.PathPending());
        EXPECT_EQ(Position(agent), (Vector3{-6, 0, -6}));
        c.act(agent);
        EXPECT_TRUE(StepUntil([&] { return c.done(agent); }, c.frames));
        // The next case puts its agent on the same spot and needs it to be alone. The step after
        // this lets the engine run a frame without the old one.
        agent.GetGameObject().SetActive(false);
        _engine.Step(1, FRAME);
    }
}

// A walker driven into a group that has long stood still pushes it: the group gives way and nobody
// walks through another.
TEST_F(NavMeshAgentTest, AWalkerDrivenIntoAGroupLongAtRestPushesIt) {
    std::vector<engine::NavMeshAgent*> group;
    // Three rows of three, 1 m apart, with x from -1 to 1 and z from 5 to 7. At a radius of 0.4
    // there are 0.2 m between neighbours.
    for (int i = 0; i < 9; ++i) {
        group.push_back(&Agent({-1.0f + static_cast<float>(i % 3), 0, 5.0f + static_cast<float>(i / 3)},
                               {{"_radius", 0.4}}));
    }
    _engine.Step(300, FRAME);
    // Lined up with the middle row at z = 6. Avoidance is off so that the walker heads straight
    // into the group and does not steer round it.
    engine::NavMeshAgent& walker = Agent({-8, 0, 6}, {{"_radius", 0.4}, {"_obstacleAvoidance", false}});
    std::vector<Vector3> stood;
    for (const engine::NavMeshAgent* agent : group) {
        // Recorded after the group has settled, so that only movement caused by the walker counts
        // as being pushed.
        stood.push_back(Position(*agent));
    }
    float closest = 10;
    for (int i = 0; i < 60 * 3; ++i) {
        walker.SetVelocity({3, 0, 0});
        _engine.Step(1, FRAME);
        for (const engine::NavMeshAgent* agent : group) {
            closest = std::min(closest, Flat(Position(*agent) - Position(walker)));
        }
    }
    float pushed = 0;
    for (std::size_t i = 0; i < group.size(); ++i) {
        pushed = std::max(pushed, Flat(Position(*group[i]) - stood[i]));
    }
    // The walker would touch an unmoved front agent at x = -1.8, which is 0.8 m before -1. Getting
    // past -1.5 means that the agent gave way.
    EXPECT_GT(Position(walker).x, -1.5f) << "into the group";
    EXPECT_GT(pushed, 0.5f);
    EXPECT_GT(closest, 0.7f) << "agents of 0.4 m keep nearly their width apart";
}

// Walkers that make for one point near a wall (a door everyone leaves by), together or one after
// another, each get within a step of it in turn and leave there: none is held off it for good by
// the others pressing in from all sides.
TEST_F(NavMeshAgentTest, WalkersMakingForOnePointEachReachItInTurn) {
    constexpr int WALKERS = 10;
    // Two walkers this close to the point are at most 0.4 m apart, less than their width of 0.7 m,
    // so they have to take turns.
    constexpr float REACHED = 0.2f;
    const Vector3 door{8.7f, 0, 0};
    // With 0 they all set off together; with 60 the tenth leaves at frame 540, nine seconds after
    // the first.
    for (int framesApart : {0, 30, 60}) {
        SCOPED_TRACE(framesApart);
        std::vector<engine::NavMeshAgent*> walkers;
        for (int i = 0; i < WALKERS; ++i) {
            // Placed 0.8 m apart, just over their width of 0.7 m, so they do not overlap at the
            // start.
            walkers.push_back(
                &Agent({2.0f + static_cast<float>(i % 3) * 0.8f, 0, -3.0f + static_cast<float>(i / 3) * 0.8f},
                       {{"_radius", 0.35}, {"_speed", 3}, {"_acceleration", 12}}));
        }
        int left = 0;
        // One minute of game time at most, so that a walker held off for good fails the test and
        // does not hang it.
        for (int frame = 0; frame < 60 * 60 && left < WALKERS; ++frame) {
            for (int i = 0; i < WALKERS; ++i) {
                engine::GameObject& walker = walkers[i]->GetGameObject();
                if (frame == i * framesApart) {
                    walkers[i]->SetDestination(door);
                } else if (frame > i * framesApart && walker.ActiveSelf() &&
                           Arrived(*walkers[i], door, REACHED)) {
                    walker.SetActive(false);
                    ++left;
                }
            }
            _engine.Step(1, FRAME);
        }
        EXPECT_EQ(left, WALKERS);
        // Walkers that did not arrive are still there; they must go before the next round places
        // ten more on the same spots.
        for (engine::NavMeshAgent* walker : walkers) {
            walker->GetGameObject().SetActive(false);
        }
        _engine.Step(1, FRAME);
    }
}

TEST_F(NavMeshAgentTest, ACrowdGrowsToTakeEveryAgent) {
    std::vector<engine::NavMeshAgent*> agents;
    for (int i = 0; i < 150; ++i) {
        // Ten rows of fifteen: x runs from -8 to 6 and z from -8 to -2.6, which keeps them clear
        // of the pillar, whose near side is at -1.
        agents.push_back(
            &Agent({-8.0f + static_cast<float>(i % 15), 0, -8.0f + static_cast<float>(i / 15) * 0.6f}));
    }
    for (engine::NavMeshAgent* agent : agents) {
        EXPECT_TRUE(agent->IsOnNavMesh());
    }
    EXPECT_EQ(_nav.AgentCount(), 150u);
}

TEST_F(NavMeshAgentTest, AgentsThatOutliveTheirMeshStandOnTheNextOne) {
    engine::NavMeshAgent& agent = Agent({-6, 0, -6});
    // Takes the mesh from under a living agent. After the rebuild it has to stand on the new mesh
    // without being added again, and without a step in between.
    _nav.SetMesh(nullptr);
    EXPECT_FALSE(agent.IsOnNavMesh());
    BuildMesh();
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_TRUE(agent.SetDestination({6, 0, -6}));
}

} // namespace
