#include "engine/nav/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

constexpr int MAX_PATH = 256;
constexpr int MAX_AVOIDED_SEGMENTS = 8;
// A path that ends short of its target (the target lies beyond what the search reached) is planned
// anew after this many seconds, once the agent walks its last polygons.
constexpr float PARTIAL_REPLAN_SECONDS = 1.0f;
constexpr int PARTIAL_REPLAN_POLYGONS = 10;
// Each agent looks for a shorter way through its corridor after this many seconds; one agent looks
// per frame, the one that waited longest.
constexpr float TOPOLOGY_SECONDS = 0.5f;
constexpr int COLLISION_ITERATIONS = 4;
constexpr float COLLISION_RESOLVE = 0.7f;
// An agent's next corners change only when its corridor does, or when it has passed the first of
// them. Finding them is among the costliest steps of an agent, so they are looked for again when its
// corridor changed, when it comes within this many radii of the first, and at least every
// CORNER_FRAMES frames, spread over the agents, to follow the pushes of others.
constexpr float CORNER_REACH_RADII = 0.5f;
constexpr std::uint64_t CORNER_FRAMES = 16;
// An agent that plans around the others plans anew once in this many frames.
constexpr std::uint64_t AVOIDANCE_FRAMES = 2;
// The walls an agent plans around are looked for anew once it has moved this share of its range.
constexpr float BOUNDARY_MOVE = 0.25f;
// The polygons at the start of a corridor that a shortcut can replace.
constexpr int SHORTCUT_POLYGONS = 32;

dtObstacleAvoidanceParams AvoidanceParams() {
    dtObstacleAvoidanceParams params{};
    params.velBias = 0.4f;
    params.weightDesVel = 2.0f;
    params.weightCurVel = 0.75f;
    params.weightSide = 0.75f;
    params.weightToi = 2.5f;
    params.horizTime = 2.5f;
    params.gridSize = 33;
    // Few samples, one ring of them: many agents walk at once, and a small detour costs nothing to the
    // game.
    params.adaptiveDivs = 5;
    params.adaptiveRings = 1;
    params.adaptiveDepth = 1;
    return params;
}

void AddNeighbour(NavCrowdAgent& agent, int index, float distance) {
    NavNeighbour* first = agent.neighbours;
    NavNeighbour* last = first + agent.neighbourCount;
    NavNeighbour* at = std::upper_bound(first, last, distance,
                                        [](float d, const NavNeighbour& n) { return d < n.distance; });
    if (at == first + NavCrowdAgent::MAX_NEIGHBOURS) {
        return;
    }
    if (agent.neighbourCount < NavCrowdAgent::MAX_NEIGHBOURS) {
        ++agent.neighbourCount;
        ++last;
    }
    std::copy_backward(at, last - 1, last);
    *at = {index, distance};
}

// Towards the first corner, bent towards the second so that the agent turns before it gets there.
void SmoothDirection(const NavCrowdAgent& agent, float* direction) {
    const float* p0 = &agent.corners[0];
    const float* p1 = &agent.corners[std::min(1, agent.cornerCount - 1) * 3];
    float dir0[3] = {p0[0] - agent.position[0], 0, p0[2] - agent.position[2]};
    float dir1[3] = {p1[0] - agent.position[0], 0, p1[2] - agent.position[2]};
    float len0 = dtVlen(dir0);
    float len1 = dtVlen(dir1);
    if (len1 > 0.001f) {
        dtVscale(dir1, dir1, 1.0f / len1);
    }
    direction[0] = dir0[0] - dir1[0] * len0 * 0.5f;
    direction[1] = 0;
    direction[2] = dir0[2] - dir1[2] * len0 * 0.5f;
    dtVnormalize(direction);
}

void StraightDirection(const NavCrowdAgent& agent, float* direction) {
    dtVsub(direction, &agent.corners[0], agent.position);
    direction[1] = 0;
    dtVnormalize(direction);
}

// The distance to the end of the path, when it is nearer than `range`.
float DistanceToGoal(const NavCrowdAgent& agent, float range) {
    int last = agent.cornerCount - 1;
    if (last < 0 || !(agent.cornerFlags[last] & DT_STRAIGHTPATH_END)) {
        return range;
    }
    return std::min(dtVdist2D(agent.position, &agent.corners[last * 3]), range);
}

bool Walks(const NavCrowdAgent& agent) {
    return agent.target != NavTarget::None && agent.target != NavTarget::Velocity;
}

// An agent slows down over the last two radii of its path.
float SlowDownDistance(const NavCrowdAgent& agent) {
    return agent.params.radius * 2;
}

} // namespace

NavCrowd::NavCrowd(const NavMesh& mesh, int capacity, float maxRadius)
    : _query(mesh.Query()), _filter(mesh.Filter()),
      _capacity(capacity), _placementExtents{maxRadius * 2, maxRadius * 1.5f, maxRadius * 2},
      _agents(std::make_unique<NavCrowdAgent[]>(capacity)), _grid(maxRadius * 3),
      _avoidance(dtAllocObstacleAvoidanceQuery(), dtFreeObstacleAvoidanceQuery),
      _avoidanceParams(AvoidanceParams()), _path(MAX_PATH),
      _goalDistances(static_cast<std::size_t>(std::max(capacity, 0)), -1.0f) {
    bool ready =
        capacity > 0 && _avoidance && _avoidance->init(NavCrowdAgent::MAX_NEIGHBOURS, MAX_AVOIDED_SEGMENTS);
    for (int i = 0; ready && i < capacity; ++i) {
        ready = _agents[i].corridor.init(MAX_PATH);
    }
    if (!ready) {
        throw NavMeshBuildError("cannot make a crowd of " + std::to_string(capacity) + " agents");
    }
    _walkers.reserve(capacity);
}

int NavCrowd::Add(const float* position, const NavCrowdParams& params) {
    NavCrowdAgent* free = std::find_if(_agents.get(), _agents.get() + _capacity,
                                       [](const NavCrowdAgent& a) { return !a.active; });
    if (free == _agents.get() + _capacity) {
        return -1;
    }
    NavCrowdAgent& agent = *free;
    float nearest[3];
    dtVcopy(nearest, position);
    dtPolyRef polygon = 0;
    _query.findNearestPoly(position, _placementExtents, &_filter, &polygon, nearest);
    agent.corridor.reset(polygon, nearest);
    agent.boundary.reset();
    agent.active = true;
    agent.onMesh = polygon != 0;
    agent.params = params;
    agent.target = NavTarget::None;
    agent.targetRef = 0;
    dtVcopy(agent.position, nearest);
    dtVset(agent.desiredVelocity, 0, 0, 0);
    dtVset(agent.plannedVelocity, 0, 0, 0);
    dtVset(agent.velocity, 0, 0, 0);
    agent.desiredSpeed = 0;
    agent.neighbourCount = 0;
    agent.cornerCount = 0;
    agent.cornersStale = true;
    agent.replanTime = 0;
    agent.topologyTime = 0;
    agent.avoided = false;
    return static_cast<int>(free - _agents.get());
}

void NavCrowd::Remove(int index) {
    _agents[index].active = false;
}

void NavCrowd::RequestTarget(int index, dtPolyRef polygon, const float* position) {
    NavCrowdAgent& agent = _agents[index];
    agent.targetRef = polygon;
    dtVcopy(agent.targetPos, position);
    agent.target = polygon ? NavTarget::Requesting : NavTarget::None;
}

void NavCrowd::RequestVelocity(int index, const float* velocity) {
    NavCrowdAgent& agent = _agents[index];
    agent.targetRef = 0;
    dtVcopy(agent.targetPos, velocity);
    agent.target = NavTarget::Velocity;
}

void NavCrowd::Update(float deltaTime) {
    ++_frame;
    CollectWalkers();
    CheckPaths(deltaTime);
    PlanPaths();
    OptimizeTopology(deltaTime);
    FindNeighbours();
    FindCorners();
    Steer();
    PlanVelocities();
    Integrate(deltaTime);
    ResolveCollisions();
    MoveAlongMesh();
}

void NavCrowd::CollectWalkers() {
    _walkers.clear();
    for (int i = 0; i < _capacity; ++i) {
        if (_agents[i].active && _agents[i].onMesh) {
            _walkers.push_back(i);
        }
    }
}

void NavCrowd::CheckPaths(float deltaTime) {
    for (int i : _walkers) {
        NavCrowdAgent& agent = _agents[i];
        if (agent.target != NavTarget::Valid) {
            continue;
        }
        agent.replanTime += deltaTime;
        if (agent.replanTime > PARTIAL_REPLAN_SECONDS &&
            agent.corridor.getPathCount() < PARTIAL_REPLAN_POLYGONS &&
            agent.corridor.getLastPoly() != agent.targetRef) {
            agent.target = NavTarget::Requesting;
        }
    }
}

void NavCrowd::PlanPaths() {
    for (int i : _walkers) {
        if (_agents[i].target == NavTarget::Requesting) {
            PlanPath(_agents[i]);
        }
    }
}

// A path that cannot reach the target ends at the point nearest it; a failed search is tried again in
// the next frame.
void NavCrowd::PlanPath(NavCrowdAgent& agent) {
    dtPolyRef start = agent.corridor.getFirstPoly();
    int count = 0;
    dtStatus status = _query.findPath(start, agent.targetRef, agent.position, agent.targetPos, &_filter,
                                      _path.data(), &count, MAX_PATH);
    if (dtStatusFailed(status) || count == 0) {
        agent.corridor.reset(start, agent.position);
        return;
    }
    float end[3];
    dtVcopy(end, agent.targetPos);
    if (_path[count - 1] != agent.targetRef) {
        _query.closestPointOnPoly(_path[count - 1], agent.targetPos, end, nullptr);
    }
    agent.corridor.setCorridor(end, _path.data(), count);
    agent.boundary.reset();
    agent.target = NavTarget::Valid;
    agent.replanTime = 0;
    agent.cornersStale = true;
}

void NavCrowd::OptimizeTopology(float deltaTime) {
    NavCrowdAgent* longest = nullptr;
    for (int i : _walkers) {
        NavCrowdAgent& agent = _agents[i];
        if (!Walks(agent) || !(agent.params.steering & NAV_OPTIMIZE_TOPOLOGY)) {
            continue;
        }
        agent.topologyTime += deltaTime;
        if (agent.topologyTime >= TOPOLOGY_SECONDS &&
            (!longest || agent.topologyTime > longest->topologyTime)) {
            longest = &agent;
        }
    }
    if (longest) {
        if (longest->corridor.optimizePathTopology(&_query, &_filter)) {
            longest->cornersStale = true;
        }
        longest->topologyTime = 0;
    }
}

void NavCrowd::FindNeighbours() {
    _grid.Clear();
    for (int i : _walkers) {
        _grid.Add(i, _agents[i].position[0], _agents[i].position[2]);
    }
    _grid.Sort();
    for (int i : _walkers) {
        NavCrowdAgent& agent = _agents[i];
        const float* p = agent.position;
        float range = agent.params.collisionQueryRange;
        agent.neighbourCount = 0;
        _grid.Query(p[0], p[2], range, [&](int j) {
            const NavCrowdAgent& other = _agents[j];
            float distance = dtVdist2DSqr(p, other.position);
            if (j != i && distance <= range * range &&
                std::abs(p[1] - other.position[1]) < (agent.params.height + other.params.height) * 0.5f) {
                AddNeighbour(agent, j, distance);
            }
        });
    }
}

void NavCrowd::FindCorners() {
    for (int i : _walkers) {
        NavCrowdAgent& agent = _agents[i];
        if (!Walks(agent)) {
            continue;
        }
        bool nearFirst =
            agent.cornerCount > 0 && !(agent.cornerFlags[0] & DT_STRAIGHTPATH_END) &&
            dtVdist2DSqr(agent.position, agent.corners) < dtSqr(agent.params.radius * CORNER_REACH_RADII);
        if (agent.cornersStale || nearFirst ||
            (_frame + static_cast<std::uint64_t>(i)) % CORNER_FRAMES == 0) {
            agent.cornerCount =
                agent.corridor.findCorners(agent.corners, agent.cornerFlags, agent.cornerPolys,
                                           NavCrowdAgent::MAX_CORNERS, &_query, &_filter);
            agent.cornersStale = false;
        }
        if ((agent.params.steering & NAV_OPTIMIZE_VISIBILITY) && agent.cornerCount > 0) {
            OptimizeVisibility(agent);
        }
    }
}

// A shortcut to the corner after next, when it can be seen; the corners are looked for anew if the
// corridor changed.
void NavCrowd::OptimizeVisibility(NavCrowdAgent& agent) {
    dtPathCorridor& corridor = agent.corridor;
    int count = corridor.getPathCount();
    int head = std::min(count, SHORTCUT_POLYGONS);
    dtPolyRef before[SHORTCUT_POLYGONS];
    std::copy(corridor.getPath(), corridor.getPath() + head, before);
    const float* next = &agent.corners[std::min(1, agent.cornerCount - 1) * 3];
    corridor.optimizePathVisibility(next, agent.params.pathOptimizationRange, &_query, &_filter);
    if (corridor.getPathCount() != count || !std::equal(before, before + head, corridor.getPath())) {
        agent.cornersStale = true;
    }
}

void NavCrowd::Steer() {
    for (int i : _walkers) {
        NavCrowdAgent& agent = _agents[i];
        if (agent.target == NavTarget::None) {
            continue;
        }
        float* desired = agent.desiredVelocity;
        dtVset(desired, 0, 0, 0);
        bool arriving = false;
        if (agent.target == NavTarget::Velocity) {
            dtVcopy(desired, agent.targetPos);
            agent.desiredSpeed = dtVlen(agent.targetPos);
        } else if (agent.cornerCount > 0) {
            if (agent.params.steering & NAV_ANTICIPATE_TURNS) {
                SmoothDirection(agent, desired);
            } else {
                StraightDirection(agent, desired);
            }
            float slowDown = SlowDownDistance(agent);
            float toGoal = DistanceToGoal(agent, slowDown);
            arriving = toGoal < slowDown;
            agent.desiredSpeed = agent.params.maxSpeed;
            dtVscale(desired, desired, agent.desiredSpeed * toGoal / slowDown);
        } else {
            agent.desiredSpeed = agent.params.maxSpeed;
        }
        // On its last steps a walker makes for its end and no longer keeps its distance from the
        // others: kept apart by touch alone, it gets there once it has the way.
        if ((agent.params.steering & NAV_SEPARATE) && !arriving) {
            Separate(agent);
        }
    }
}

// Away from the neighbours, the more the nearer they stand, no faster than it wants to walk.
void NavCrowd::Separate(NavCrowdAgent& agent) {
    float range = agent.params.collisionQueryRange;
    float away[3] = {0, 0, 0};
    float weights = 0;
    for (int n = 0; n < agent.neighbourCount; ++n) {
        const NavCrowdAgent& other = _agents[agent.neighbours[n].index];
        float diff[3] = {agent.position[0] - other.position[0], 0, agent.position[2] - other.position[2]};
        float distanceSqr = dtVlenSqr(diff);
        if (distanceSqr < 0.00001f || distanceSqr > range * range) {
            continue;
        }
        float distance = std::sqrt(distanceSqr);
        float weight = agent.params.separationWeight * (1.0f - dtSqr(distance / range));
        dtVmad(away, away, diff, weight / distance);
        weights += 1.0f;
    }
    if (weights > 0.0001f) {
        float* desired = agent.desiredVelocity;
        dtVmad(desired, desired, away, 1.0f / weights);
        float speedSqr = dtVlenSqr(desired);
        float wantedSqr = dtSqr(agent.desiredSpeed);
        if (speedSqr > wantedSqr) {
            dtVscale(desired, desired, wantedSqr / speedSqr);
        }
    }
}

// An agent that planned around the others in the last frame keeps that velocity between its plans:
// the others move little in one frame, and planning is the costliest part of an agent's step.
void NavCrowd::PlanVelocities() {
    for (int i : _walkers) {
        NavCrowdAgent& agent = _agents[i];
        bool avoiding = agent.params.steering & NAV_AVOID_OTHERS;
        if (avoiding &&
            (!agent.avoided || (_frame + static_cast<std::uint64_t>(i)) % AVOIDANCE_FRAMES == 0)) {
            Avoid(agent);
        } else if (!avoiding) {
            dtVcopy(agent.plannedVelocity, agent.desiredVelocity);
        }
        agent.avoided = avoiding;
    }
}

// The velocity nearest the desired one that keeps clear of the neighbours and of the walls it faces.
void NavCrowd::Avoid(NavCrowdAgent& agent) {
    float range = agent.params.collisionQueryRange;
    if (dtVdist2DSqr(agent.position, agent.boundary.getCenter()) > dtSqr(range * BOUNDARY_MOVE)) {
        agent.boundary.update(agent.corridor.getFirstPoly(), agent.position, range, &_query, &_filter);
    }
    _avoidance->reset();
    for (int n = 0; n < agent.neighbourCount; ++n) {
        const NavCrowdAgent& other = _agents[agent.neighbours[n].index];
        _avoidance->addCircle(other.position, other.params.radius, other.velocity, other.desiredVelocity);
    }
    for (int s = 0; s < agent.boundary.getSegmentCount(); ++s) {
        const float* segment = agent.boundary.getSegment(s);
        if (dtTriArea2D(agent.position, segment, segment + 3) >= 0.0f) {
            _avoidance->addSegment(segment, segment + 3);
        }
    }
    _avoidance->sampleVelocityAdaptive(agent.position, agent.params.radius, agent.params.maxSpeed,
                                       agent.velocity, agent.desiredVelocity, agent.plannedVelocity,
                                       &_avoidanceParams);
}

void NavCrowd::Integrate(float deltaTime) {
    for (int i : _walkers) {
        NavCrowdAgent& agent = _agents[i];
        float change[3];
        dtVsub(change, agent.plannedVelocity, agent.velocity);
        float maxChange = agent.params.maxAcceleration * deltaTime;
        float length = dtVlen(change);
        if (length > maxChange) {
            dtVscale(change, change, maxChange / length);
        }
        dtVadd(agent.velocity, agent.velocity, change);
        if (dtVlen(agent.velocity) > 0.0001f) {
            dtVmad(agent.position, agent.position, agent.velocity, deltaTime);
        } else {
            dtVset(agent.velocity, 0, 0, 0);
        }
    }
}

// The share of the overlap of two touching agents that the one at `index` takes: half each, except that of
// two walkers the one on the last steps of its path and nearer its end holds its way and the other gives way.
// Walkers that close in on one point (a door everyone leaves by) would otherwise hold each other off it for
// good, pushing evenly from all sides.
float NavCrowd::OverlapShare(int index, int other) const {
    float own = _goalDistances[static_cast<std::size_t>(index)];
    float theirs = _goalDistances[static_cast<std::size_t>(other)];
    auto holds = [](float distance, float versus, int self, int rival, float slowDown) {
        return distance < slowDown && (distance < versus || (distance == versus && self < rival));
    };
    if (own >= 0 && theirs >= 0) {
        if (holds(own, theirs, index, other, SlowDownDistance(_agents[index]))) {
            return 0;
        }
        if (holds(theirs, own, other, index, SlowDownDistance(_agents[other]))) {
            return 1;
        }
    }
    return 0.5f;
}

// Each walker's straight distance to the end of its path; -1 for the others.
void NavCrowd::MeasureGoalDistances() {
    for (int i : _walkers) {
        const NavCrowdAgent& agent = _agents[i];
        _goalDistances[static_cast<std::size_t>(i)] =
            Walks(agent) ? dtVdist2D(agent.position, agent.corridor.getTarget()) : -1.0f;
    }
}

// Overlapping agents push each other apart, a few times over so that a push into a third is taken
// back too.
void NavCrowd::ResolveCollisions() {
    MeasureGoalDistances();
    for (int iteration = 0; iteration < COLLISION_ITERATIONS; ++iteration) {
        for (int i : _walkers) {
            NavCrowdAgent& agent = _agents[i];
            dtVset(agent.push, 0, 0, 0);
            float weights = 0;
            for (int n = 0; n < agent.neighbourCount; ++n) {
                int j = agent.neighbours[n].index;
                const NavCrowdAgent& other = _agents[j];
                float diff[3] = {agent.position[0] - other.position[0], 0,
                                 agent.position[2] - other.position[2]};
                float reach = agent.params.radius + other.params.radius;
                float distanceSqr = dtVlenSqr(diff);
                if (distanceSqr > reach * reach) {
                    continue;
                }
                float distance = std::sqrt(distanceSqr);
                float push;
                if (distance < 0.0001f) {
                    // Standing on each other: the two part sideways to their ways, in opposite senses.
                    float sense = i > j ? -1.0f : 1.0f;
                    dtVset(diff, sense * agent.desiredVelocity[2], 0, -sense * agent.desiredVelocity[0]);
                    push = 0.01f;
                } else {
                    push = (1.0f / distance) * ((reach - distance) * OverlapShare(i, j)) * COLLISION_RESOLVE;
                }
                dtVmad(agent.push, agent.push, diff, push);
                weights += 1.0f;
            }
            if (weights > 0.0001f) {
                dtVscale(agent.push, agent.push, 1.0f / weights);
            }
        }
        for (int i : _walkers) {
            dtVadd(_agents[i].position, _agents[i].position, _agents[i].push);
        }
    }
}

// Each agent moves along the mesh to where it was taken, sliding along the walls; an agent that did
// not move keeps its place without a query.
void NavCrowd::MoveAlongMesh() {
    for (int i : _walkers) {
        NavCrowdAgent& agent = _agents[i];
        dtPathCorridor& corridor = agent.corridor;
        dtPolyRef first = corridor.getFirstPoly();
        int count = corridor.getPathCount();
        const float* at = corridor.getPos();
        if (at[0] != agent.position[0] || at[1] != agent.position[1] || at[2] != agent.position[2]) {
            corridor.movePosition(agent.position, &_query, &_filter);
            dtVcopy(agent.position, corridor.getPos());
        }
        if (corridor.getFirstPoly() != first || corridor.getPathCount() != count) {
            agent.cornersStale = true;
        }
        if (!Walks(agent)) {
            corridor.reset(corridor.getFirstPoly(), agent.position);
        }
    }
}

} // namespace engine
