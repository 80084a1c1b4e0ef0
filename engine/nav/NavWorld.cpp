#include "engine/nav/NavWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshAgent.h"

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace engine {

namespace {

// A crowd holds at least this many agents, so that a level's customers and staff never grow it
// (which places every agent anew in one frame), and twice the agents its scene starts with.
constexpr int MIN_CROWD_CAPACITY = 256;
// The crowd is made for agents up to the widest the scene starts with, and at least this wide (the
// levels' walkers are 0.35 to 0.4 m). Wider agents still walk.
constexpr float MIN_CROWD_RADIUS = 0.5f;
// Agents look for neighbours within this many radii: most of a frame's cost grows with it.
constexpr float NEIGHBOUR_RADII = 4.0f;
// An agent that cannot plan around others needs its neighbours only to push and be pushed by them:
// it looks for them within this many radii, enough for a neighbour half as wide again.
constexpr float CONTACT_RADII = 3.0f;
// The crowd lays its neighbour grid with cells three times the radius it is made for, and finds an
// agent placed off the mesh within twice that radius. Cells of one and a half neighbour ranges take
// a query into two or three cells a side, where cells sized to the agents took it into four or five.
constexpr float CROWD_RADII = NEIGHBOUR_RADII * 1.5f / 3.0f;
constexpr float SNAP_EXTENTS[3] = {2.0f, 2.0f, 2.0f};
// Below this speed (m/s) an agent keeps its facing.
constexpr float TURN_MIN_SPEED = 0.1f;
constexpr float MOVED_BY_OTHERS_SQR = 1e-6f;
// The last stretch of a path, in agent radii, walked straight in.
constexpr float FINAL_APPROACH_RADII = 4.0f;
// Frames between two searches of an agent for a shortcut along its path.
constexpr std::uint64_t VISIBILITY_FRAMES = 4;
// An agent braked below this speed (m/s) that moved less than this (m) in a frame is at rest.
constexpr float REST_SPEED_SQR = 0.05f * 0.05f;
constexpr float REST_MOVE_SQR = 1e-3f * 1e-3f;
// Frames at rest before an agent leaves the crowd; one kept in by movers near it looks again after as
// many frames.
constexpr int PARK_FRAMES = 30;
// A parked agent returns to the crowd this far (m) beyond a mover's neighbour range, and leaves it
// only this much further away again, so that agents at the edge do not go in and out every frame.
constexpr float WAKE_MARGIN = 0.5f;
constexpr float PARK_MARGIN = 1.0f;

Vector3 ToVector(const float* v) {
    return {v[0], v[1], v[2]};
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = std::fmod(target - current + 540.0f, 360.0f) - 180.0f;
    return std::abs(delta) <= maxDelta ? target : current + std::copysign(maxDelta, delta);
}

NavCrowdParams MakeParams(const NavMeshAgent& agent) {
    NavCrowdParams params;
    params.radius = std::max(agent.Radius(), 0.01f);
    params.height = std::max(agent.Height(), 0.01f);
    params.maxAcceleration = std::max(agent.Acceleration(), 0.0f);
    params.maxSpeed = std::max(agent.Speed(), 0.0f);
    // Neighbours and walls are looked for within a few steps only.
    params.collisionQueryRange = params.radius * NEIGHBOUR_RADII;
    params.pathOptimizationRange = params.radius * 30.0f;
    params.separationWeight = 2.0f;
    params.steering = NAV_ANTICIPATE_TURNS | NAV_OPTIMIZE_VISIBILITY | NAV_OPTIMIZE_TOPOLOGY;
    if (agent.ObstacleAvoidance()) {
        params.steering |= NAV_AVOID_OTHERS | NAV_SEPARATE;
    }
    return params;
}

// Whether a neighbour comes nearer: only then can planning around it change anything.
bool Closing(const NavCrowd& crowd, const NavCrowdAgent& agent) {
    for (int i = 0; i < agent.neighbourCount; ++i) {
        const NavCrowdAgent& other = crowd.Agent(agent.neighbours[i].index);
        float dx = other.position[0] - agent.position[0];
        float dz = other.position[2] - agent.position[2];
        float vx = other.velocity[0] - agent.velocity[0];
        float vz = other.velocity[2] - agent.velocity[2];
        if (dx * vx + dz * vz < 0) {
            return true;
        }
    }
    return false;
}

} // namespace

NavWorld::NavWorld(Engine& engine) : _engine(engine) {
    engine.AddSceneComposer([this](Scene& scene) { Build(scene); });
    engine.SetPhaseHook(FramePhase::Navigation, [this] { Step(_engine.GetTime().DeltaTime()); });
}

NavWorld::~NavWorld() {
    FreeCrowd();
    for (NavMeshAgent* agent : _agents) {
        agent->_world = nullptr;
    }
}

void NavWorld::Build(const Scene& scene) {
    _composed = true;
    SetMesh(nullptr);
    FitCrowd(scene);
    NavGeometry geometry = NavGeometry::FromScene(scene);
    if (!geometry.floors.empty()) {
        SetMesh(NavMesh::Build(geometry, _settings, "scene '" + scene.Name() + "'"));
    }
}

void NavWorld::FitCrowd(const Scene& scene) {
    int agents = 0;
    float widest = 0;
    for (const auto& object : scene.Objects()) {
        for (NavMeshAgent* agent : object->GetComponents<NavMeshAgent>()) {
            ++agents;
            widest = std::max(widest, agent->Radius());
        }
    }
    _capacity = std::max(_capacity, 2 * agents);
    _maxRadius = widest;
}

void NavWorld::SetMesh(std::unique_ptr<NavMesh> mesh) {
    _composed = true;
    FreeCrowd();
    _mesh = std::move(mesh);
    if (_mesh) {
        MakeCrowd(std::max({_capacity, MIN_CROWD_CAPACITY, static_cast<int>(_agents.size()) * 2}));
    }
}

const NavMesh* NavWorld::Mesh() {
    EnsureBuilt();
    return _mesh.get();
}

bool NavWorld::SamplePosition(Vector3 point, float maxDistance, Vector3& hit) {
    return Mesh() && _mesh->SamplePosition(point, maxDistance, hit);
}

NavPathStatus NavWorld::CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) {
    corners.clear();
    return Mesh() ? _mesh->CalculatePath(from, to, corners) : NavPathStatus::Invalid;
}

void NavWorld::EnsureBuilt() {
    if (!_composed) {
        _composed = true;
        if (Scene* scene = _engine.Scenes().ActiveScene()) {
            Build(*scene);
        }
    }
}

void NavWorld::MakeCrowd(int capacity) {
    FreeCrowd();
    _capacity = capacity;
    _crowd =
        std::make_unique<NavCrowd>(*_mesh, capacity, std::max(_maxRadius, MIN_CROWD_RADIUS) * CROWD_RADII);
    for (NavMeshAgent* agent : _agents) {
        Place(*agent);
    }
}

void NavWorld::FreeCrowd() {
    for (NavMeshAgent* agent : _agents) {
        agent->_crowdIndex = -1;
        agent->_parked = false;
    }
    _crowd.reset();
}

void NavWorld::Add(NavMeshAgent& agent) {
    EnsureBuilt();
    if (agent._world == this) {
        return;
    }
    agent._world = this;
    _agents.push_back(&agent);
    Place(agent);
}

void NavWorld::Remove(NavMeshAgent& agent) {
    Unplace(agent);
    std::erase(_agents, &agent);
    agent._world = nullptr;
}

void NavWorld::Place(NavMeshAgent& agent) {
    if (!_crowd || agent._crowdIndex >= 0) {
        return;
    }
    Vector3 p = agent.GetTransform().Position() - Vector3::Up() * agent._baseOffset;
    const float position[3] = {p.x, p.y, p.z};
    agent._crowdIndex = _crowd->Add(position, MakeParams(agent));
    if (agent._crowdIndex < 0) {
        MakeCrowd(_capacity * 2);
        return;
    }
    agent._parked = false;
    agent._restFrames = 0;
    agent._drive = NavMeshAgent::Drive::Brake;
    agent._destinationChanged = agent._hasDestination;
    const NavCrowdAgent& placed = _crowd->Agent(agent._crowdIndex);
    if (placed.onMesh) {
        agent.GetTransform().SetPosition(ToVector(placed.position) + Vector3::Up() * agent._baseOffset);
    }
    agent._placedAt = agent.GetTransform().Position();
}

void NavWorld::Unplace(NavMeshAgent& agent) {
    if (_crowd && agent._crowdIndex >= 0) {
        _crowd->Remove(agent._crowdIndex);
    }
    agent._crowdIndex = -1;
    agent._parked = false;
}

bool NavWorld::Relocate(NavMeshAgent& agent, Vector3 point) {
    Unplace(agent);
    agent.GetTransform().SetPosition(point + Vector3::Up() * agent._baseOffset);
    Place(agent);
    return agent.IsOnNavMesh();
}

void NavWorld::ApplyParameters(NavMeshAgent& agent) {
    if (!_crowd || agent._crowdIndex < 0) {
        return;
    }
    NavCrowdParams& params = _crowd->EditableAgent(agent._crowdIndex).params;
    params.maxSpeed = std::max(agent._speed, 0.0f);
    params.maxAcceleration = std::max(agent._acceleration, 0.0f);
}

bool NavWorld::Snap(Vector3 point, Vector3& onMesh, unsigned int* polygon) const {
    if (!_mesh) {
        return false;
    }
    const float center[3] = {point.x, point.y, point.z};
    dtPolyRef ref = 0;
    float nearest[3];
    _mesh->Query().findNearestPoly(center, SNAP_EXTENTS, &_mesh->Filter(), &ref, nearest);
    if (ref == 0) {
        return false;
    }
    onMesh = ToVector(nearest);
    if (polygon) {
        *polygon = ref;
    }
    return true;
}

const NavCrowdAgent* NavWorld::CrowdAgent(const NavMeshAgent& agent) const {
    return _crowd && agent._crowdIndex >= 0 ? &_crowd->Agent(agent._crowdIndex) : nullptr;
}

void NavWorld::Step(float deltaTime) {
    if (!_crowd) {
        return;
    }
    for (NavMeshAgent* agent : _agents) {
        Drive(*agent);
    }
    WakeNearMovers();
    for (NavMeshAgent* agent : _agents) {
        PlanSteering(*agent);
    }
    ++_steps;
    if (deltaTime > 0) {
        _crowd->Update(deltaTime);
    }
    for (NavMeshAgent* agent : _agents) {
        Follow(*agent, deltaTime);
    }
    ParkStill();
}

// Most of the crowd's step goes to finding each agent's neighbours, and in a full shop most agents
// stand and wait, packed together. An agent standing at rest far from every agent that moves takes
// no part in anyone's step, so it leaves the crowd until it has to move or a mover comes near enough
// to see it, push it or be pushed by it; then it is put back where it stands.
void NavWorld::FindMovers() {
    _movers.clear();
    for (const NavMeshAgent* agent : _agents) {
        if (agent->_crowdIndex >= 0 &&
            (agent->_drive != NavMeshAgent::Drive::Brake || agent->_restFrames == 0)) {
            _movers.push_back(
                {agent->GetTransform().Position(), std::max(agent->_radius, 0.01f) * NEIGHBOUR_RADII});
        }
    }
}

bool NavWorld::NearMover(const NavMeshAgent& agent, float margin) const {
    Vector3 p = agent.GetTransform().Position();
    float own = std::max(agent._radius, 0.01f) * NEIGHBOUR_RADII;
    for (const Mover& mover : _movers) {
        float reach = std::max(mover.reach, own) + margin;
        float dx = mover.position.x - p.x;
        float dz = mover.position.z - p.z;
        if (dx * dx + dz * dz < reach * reach) {
            return true;
        }
    }
    return false;
}

void NavWorld::WakeNearMovers() {
    FindMovers();
    for (NavMeshAgent* agent : _agents) {
        if (agent->_parked && NearMover(*agent, WAKE_MARGIN)) {
            Place(*agent);
        }
    }
}

void NavWorld::ParkStill() {
    FindMovers();
    for (NavMeshAgent* agent : _agents) {
        const NavCrowdAgent* crowdAgent = CrowdAgent(*agent);
        if (crowdAgent && crowdAgent->onMesh && agent->_restFrames % PARK_FRAMES == 0 &&
            agent->_restFrames > 0 && !NearMover(*agent, WAKE_MARGIN + PARK_MARGIN)) {
            Unplace(*agent);
            agent->_parked = true;
        }
    }
}

void NavWorld::Drive(NavMeshAgent& agent) {
    Vector3 now = agent.GetTransform().Position();
    if ((now - agent._placedAt).SqrMagnitude() > MOVED_BY_OTHERS_SQR) {
        Relocate(agent, now - Vector3::Up() * agent._baseOffset);
    }
    bool walking = agent._hasDestination && !agent._isStopped && !agent._holding;
    if (agent._parked) {
        // A zero velocity written to an agent at rest changes nothing: it stays out of the crowd.
        bool driven = agent._velocityWritten && agent._velocity != Vector3::Zero();
        agent._velocityWritten = false;
        if (!walking && !driven) {
            return;
        }
        Place(agent);
        agent._velocityWritten = driven;
    }
    if (agent._crowdIndex < 0) {
        return;
    }
    if (agent._velocityWritten) {
        agent._velocityWritten = false;
        const float v[3] = {agent._velocity.x, agent._velocity.y, agent._velocity.z};
        dtVcopy(_crowd->EditableAgent(agent._crowdIndex).velocity, v);
        _crowd->RequestVelocity(agent._crowdIndex, v);
        agent._drive = NavMeshAgent::Drive::Velocity;
        return;
    }
    if (walking && (agent._destinationChanged || agent._drive != NavMeshAgent::Drive::Path)) {
        RequestPath(agent);
    } else if (!walking) {
        Brake(agent);
    }
    if (agent._drive == NavMeshAgent::Drive::Path && !agent.PathPending() &&
        agent.RemainingDistance() <= agent._stoppingDistance + BrakingDistance(agent)) {
        agent._holding = true;
        Brake(agent);
    }
}

// How far the agent slides while braking from its speed now; braking starts that much early so that
// it comes to rest at its stopping distance.
float NavWorld::BrakingDistance(const NavMeshAgent& agent) const {
    if (agent._stoppingDistance <= 0 || agent._acceleration <= 0) {
        return 0;
    }
    Vector3 v = agent.Velocity();
    return (v.x * v.x + v.z * v.z) / (2 * agent._acceleration);
}

void NavWorld::RequestPath(NavMeshAgent& agent) {
    agent._destinationChanged = false;
    Vector3 target;
    dtPolyRef polygon = 0;
    if (!Snap(agent._destination, target, &polygon)) {
        Brake(agent);
        return;
    }
    const float p[3] = {target.x, target.y, target.z};
    _crowd->RequestTarget(agent._crowdIndex, polygon, p);
    agent._drive = NavMeshAgent::Drive::Path;
}

// Most of a crowd's cost is planning velocities around the neighbours and the walls. Only an agent
// that walks towards others, or they towards it, plans: one braking or stopped (a customer queueing
// or waiting) plans none, pushed it still gives way; one alone, or moving apart from the others,
// follows its path, which keeps it off the walls; one on the last steps of its path plans none
// either, as planning there can hold it short of a target that lies close to a wall. The search for
// a shortcut along the path (a ray cast to the corner after next) is spread over the frames: each
// agent looks once in VISIBILITY_FRAMES.
void NavWorld::PlanSteering(NavMeshAgent& agent) {
    if (!CrowdAgent(agent)) {
        return;
    }
    NavCrowdAgent& crowdAgent = _crowd->EditableAgent(agent._crowdIndex);
    unsigned char steering = crowdAgent.params.steering & ~(NAV_AVOID_OTHERS | NAV_OPTIMIZE_VISIBILITY);
    bool walking = agent._drive != NavMeshAgent::Drive::Brake;
    bool arriving = agent._drive == NavMeshAgent::Drive::Path &&
                    agent.RemainingDistance() < agent._radius * FINAL_APPROACH_RADII;
    bool planning = agent._obstacleAvoidance && walking && !arriving;
    if (planning && Closing(*_crowd, crowdAgent)) {
        steering |= NAV_AVOID_OTHERS;
    }
    if ((_steps + static_cast<std::uint64_t>(agent._crowdIndex)) % VISIBILITY_FRAMES == 0) {
        steering |= NAV_OPTIMIZE_VISIBILITY;
    }
    crowdAgent.params.steering = steering;
    crowdAgent.params.collisionQueryRange =
        std::max(agent._radius, 0.01f) * (planning ? NEIGHBOUR_RADII : CONTACT_RADII);
}

void NavWorld::Brake(NavMeshAgent& agent) {
    if (agent._drive != NavMeshAgent::Drive::Brake) {
        const float zero[3] = {0, 0, 0};
        _crowd->RequestVelocity(agent._crowdIndex, zero);
        agent._drive = NavMeshAgent::Drive::Brake;
    }
}

void NavWorld::Follow(NavMeshAgent& agent, float deltaTime) {
    const NavCrowdAgent* crowdAgent = CrowdAgent(agent);
    if (!crowdAgent || !crowdAgent->onMesh) {
        return;
    }
    Transform& t = agent.GetTransform();
    // A pose set, even to the value it had, counts as a move and has the trigger pass take the
    // agent's shape anew: most agents of a full shop stand still, so theirs are left alone.
    Vector3 position = ToVector(crowdAgent->position) + Vector3::Up() * agent._baseOffset;
    Vector3 now = t.Position();
    bool moved = (now - position).SqrMagnitude() > REST_MOVE_SQR;
    if (now != position) {
        t.SetPosition(position);
        now = t.Position();
    }
    agent._placedAt = now;
    float vx = crowdAgent->velocity[0];
    float vz = crowdAgent->velocity[2];
    bool resting = agent._drive == NavMeshAgent::Drive::Brake && !moved && vx * vx + vz * vz < REST_SPEED_SQR;
    agent._restFrames = resting ? agent._restFrames + 1 : 0;
    if (agent._updateRotation && vx * vx + vz * vz > TURN_MIN_SPEED * TURN_MIN_SPEED) {
        Vector3 forward = t.Forward();
        float current = std::atan2(forward.x, forward.z) * RAD2DEG;
        float target = std::atan2(vx, vz) * RAD2DEG;
        float yaw = MoveTowardsAngle(current, target, agent._angularSpeed * deltaTime);
        Quaternion facing = Quaternion::AngleAxis(yaw, Vector3::Up());
        if (t.Rotation() != facing) {
            t.SetRotation(facing);
        }
    }
}

} // namespace engine
