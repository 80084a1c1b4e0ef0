#pragma once

#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class NavCrowd;
struct NavCrowdAgent;
class NavMeshAgent;
class Scene;

// The navigation mesh of the loaded level and the crowd of agents walking on it. The mesh is built
// from a scene's floors and obstacles when the scene loads (or, for a world made after the load,
// when first needed); a scene without floors has none. The agents move in the frame's navigation
// step, by the frame's scaled time.
class NavWorld : public EngineModule {
  public:
    explicit NavWorld(Engine& engine);
    ~NavWorld() override;

    NavBuildSettings& BuildSettings() { return _settings; }
    // Throws NavMeshBuildError naming the scene when its floors give no mesh.
    void Build(const Scene& scene);
    void SetMesh(std::unique_ptr<NavMesh> mesh);
    const NavMesh* Mesh();

    bool SamplePosition(Vector3 point, float maxDistance, Vector3& hit);
    NavPathStatus CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners);

    void Step(float deltaTime);
    std::size_t AgentCount() const { return _agents.size(); }

  private:
    friend class NavMeshAgent;

    void Add(NavMeshAgent& agent);
    void Remove(NavMeshAgent& agent);
    void EnsureBuilt();
    // Sizes the crowd for the agents of a level being loaded.
    void FitCrowd(const Scene& scene);
    void MakeCrowd(int capacity);
    void FreeCrowd();
    void Place(NavMeshAgent& agent);
    void Unplace(NavMeshAgent& agent);
    bool Relocate(NavMeshAgent& agent, Vector3 point);
    void ApplyParameters(NavMeshAgent& agent);
    void Drive(NavMeshAgent& agent);
    void RequestPath(NavMeshAgent& agent);
    void Brake(NavMeshAgent& agent);
    void PlanSteering(NavMeshAgent& agent);
    float BrakingDistance(const NavMeshAgent& agent) const;
    void Follow(NavMeshAgent& agent, float deltaTime);
    void FindMovers();
    bool NearMover(const NavMeshAgent& agent, float margin) const;
    void WakeNearMovers();
    void ParkStill();
    // The mesh point nearest `point` within the agents' reach.
    bool Snap(Vector3 point, Vector3& onMesh, unsigned int* polygon = nullptr) const;
    const NavCrowdAgent* CrowdAgent(const NavMeshAgent& agent) const;

    Engine& _engine;
    NavBuildSettings _settings;
    std::unique_ptr<NavMesh> _mesh;
    std::unique_ptr<NavCrowd> _crowd;
    int _capacity = 0;
    float _maxRadius = 0;
    std::vector<NavMeshAgent*> _agents;
    // Where the agents that walk, or were pushed, stand, and how near one must come to them to have
    // a part in their next step.
    struct Mover {
        Vector3 position;
        float reach;
    };
    std::vector<Mover> _movers;
    bool _composed = false;
    std::uint64_t _steps = 0;
};

} // namespace engine
