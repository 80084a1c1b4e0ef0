#pragma once

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavNeighbourGrid.h"

#include <DetourLocalBoundary.h>
#include <DetourObstacleAvoidance.h>
#include <DetourPathCorridor.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// What an agent of the crowd is asked to do: nothing yet, walk to a target (its path still to be
// planned, or planned), or move by a velocity.
enum class NavTarget { None, Requesting, Valid, Velocity };

// How an agent steers. Flags of NavCrowdParams::steering.
enum NavSteering : unsigned char {
    NAV_ANTICIPATE_TURNS = 1,
    NAV_AVOID_OTHERS = 2,
    NAV_SEPARATE = 4,
    NAV_OPTIMIZE_VISIBILITY = 8,
    NAV_OPTIMIZE_TOPOLOGY = 16,
};

struct NavCrowdParams {
    float radius = 0.5f;
    float height = 2.0f;
    float maxAcceleration = 8.0f;
    float maxSpeed = 3.5f;
    // Neighbours and walls are looked for within this distance.
    float collisionQueryRange = 2.0f;
    float pathOptimizationRange = 15.0f;
    float separationWeight = 2.0f;
    unsigned char steering = 0;
};

struct NavNeighbour {
    int index;
    float distance;
};

struct NavCrowdAgent {
    static constexpr int MAX_NEIGHBOURS = 6;
    static constexpr int MAX_CORNERS = 4;

    bool active = false;
    // Standing on the mesh; an agent added off it stays where it was put.
    bool onMesh = false;
    NavCrowdParams params;
    dtPathCorridor corridor;
    dtLocalBoundary boundary;
    NavTarget target = NavTarget::None;
    dtPolyRef targetRef = 0;
    // The target point, or the velocity asked for.
    float targetPos[3] = {};
    float position[3] = {};
    // The velocity its path asks for, that velocity planned around the others, and the one it moves by.
    float desiredVelocity[3] = {};
    float plannedVelocity[3] = {};
    float velocity[3] = {};
    float push[3] = {};
    float desiredSpeed = 0;
    NavNeighbour neighbours[MAX_NEIGHBOURS] = {};
    int neighbourCount = 0;
    // The next corners of its path, as seen from where they were last looked for.
    float corners[MAX_CORNERS * 3] = {};
    unsigned char cornerFlags[MAX_CORNERS] = {};
    dtPolyRef cornerPolys[MAX_CORNERS] = {};
    int cornerCount = 0;
    bool cornersStale = true;
    float replanTime = 0;
    float topologyTime = 0;
    // Its planned velocity was planned around the others.
    bool avoided = false;
};

// The walkers on one navigation mesh, stepped together: each follows its corridor of polygons, plans
// its velocity around its neighbours and the walls near it, and is pushed apart from the others.
// The mesh never changes under a crowd (a new mesh makes a new crowd), so the corridors' polygons
// stay valid and the work that does not change from frame to frame is done only when it may have.
class NavCrowd {
  public:
    // Throws NavMeshBuildError when the crowd cannot be made.
    NavCrowd(const NavMesh& mesh, int capacity, float maxRadius);
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    int Capacity() const { return _capacity; }
    // The slot of the new agent, placed on the mesh point nearest `position`; -1 when the crowd is full.
    int Add(const float* position, const NavCrowdParams& params);
    void Remove(int index);
    const NavCrowdAgent& Agent(int index) const { return _agents[index]; }
    NavCrowdAgent& EditableAgent(int index) { return _agents[index]; }
    void RequestTarget(int index, dtPolyRef polygon, const float* position);
    void RequestVelocity(int index, const float* velocity);
    void Update(float deltaTime);

  private:
    void CollectWalkers();
    void CheckPaths(float deltaTime);
    void PlanPaths();
    void PlanPath(NavCrowdAgent& agent);
    void OptimizeTopology(float deltaTime);
    void FindNeighbours();
    void FindCorners();
    void OptimizeVisibility(NavCrowdAgent& agent);
    void Steer();
    void Separate(NavCrowdAgent& agent);
    void PlanVelocities();
    void Avoid(NavCrowdAgent& agent);
    void Integrate(float deltaTime);
    void MeasureGoalDistances();
    float OverlapShare(int index, int other) const;
    void ResolveCollisions();
    void MoveAlongMesh();

    dtNavMeshQuery& _query;
    const dtQueryFilter& _filter;
    int _capacity;
    float _placementExtents[3];
    std::unique_ptr<NavCrowdAgent[]> _agents;
    std::vector<int> _walkers;
    NavNeighbourGrid _grid;
    std::unique_ptr<dtObstacleAvoidanceQuery, void (*)(dtObstacleAvoidanceQuery*)> _avoidance;
    dtObstacleAvoidanceParams _avoidanceParams;
    std::vector<dtPolyRef> _path;
    // Per agent slot, its walker's distance to the end of its path (-1 for one that does not walk
    // a path), measured at each collision pass.
    std::vector<float> _goalDistances;
    std::uint64_t _frame = 0;
};

} // namespace engine
