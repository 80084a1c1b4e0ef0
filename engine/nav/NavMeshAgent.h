#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class NavWorld;

// A walker on the navigation mesh. It follows a path to its destination, or, in a frame in which
// its velocity is written, moves by that velocity; a frame with neither brakes at its
// acceleration. The world moves its transform in the navigation step of the frame.
class NavMeshAgent : public Component {
  public:
    float Speed() const { return _speed; }
    void SetSpeed(float speed);
    float Acceleration() const { return _acceleration; }
    void SetAcceleration(float acceleration);
    float StoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float distance) { _stoppingDistance = distance; }
    float Radius() const { return _radius; }
    float Height() const { return _height; }
    float BaseOffset() const { return _baseOffset; }
    bool ObstacleAvoidance() const { return _obstacleAvoidance; }
    bool UpdateRotation() const { return _updateRotation; }
    void SetUpdateRotation(bool update) { _updateRotation = update; }

    // Enabled on an active object and standing on the mesh.
    bool IsOnNavMesh() const;
    // A stopped agent brakes and keeps its destination until it is let go again.
    bool IsStopped() const { return _isStopped; }
    void SetIsStopped(bool stopped);
    // The point of the mesh nearest the position asked for; false (and nothing changes) when the
    // agent is not on the mesh or the point is not near it.
    bool SetDestination(Vector3 target);
    Vector3 Destination() const { return _destination; }
    bool HasDestination() const { return _hasDestination; }
    void ResetPath();
    // True until the path to a new destination is known.
    bool PathPending() const;
    // Along the path's corners; the straight distance to the destination while no path is known;
    // 0 without a destination.
    float RemainingDistance() const;
    Vector3 Velocity() const;
    // Moves the agent by this velocity in this frame's navigation step.
    void SetVelocity(Vector3 velocity);
    // Puts the agent at the mesh point nearest `position`, keeping its destination. Works on an
    // agent that is not enabled too: it moves the object, and the destination waits for it.
    bool Warp(Vector3 position);

    void OnEnable() override;
    void OnDisable() override;

    template <class B> static void Describe(B& t) {
        t.Field("_speed", &NavMeshAgent::_speed)
            .Field("_angularSpeed", &NavMeshAgent::_angularSpeed)
            .Field("_acceleration", &NavMeshAgent::_acceleration)
            .Field("_stoppingDistance", &NavMeshAgent::_stoppingDistance)
            .Field("_radius", &NavMeshAgent::_radius)
            .Within(0)
            .Field("_height", &NavMeshAgent::_height)
            .Within(0)
            .Field("_baseOffset", &NavMeshAgent::_baseOffset)
            .Field("_updateRotation", &NavMeshAgent::_updateRotation)
            .Field("_obstacleAvoidance", &NavMeshAgent::_obstacleAvoidance);
    }

  private:
    friend class NavWorld;

    // What the crowd was last asked to do with this agent.
    enum class Drive { Brake, Path, Velocity };

    float _speed = 3.5f;
    float _angularSpeed = 120.0f;
    float _acceleration = 8.0f;
    float _stoppingDistance = 0.0f;
    float _radius = 0.5f;
    float _height = 2.0f;
    float _baseOffset = 0.0f;
    bool _updateRotation = true;
    bool _obstacleAvoidance = true;

    NavWorld* _world = nullptr;
    int _crowdIndex = -1;
    Drive _drive = Drive::Brake;
    Vector3 _destination;
    bool _hasDestination = false;
    bool _destinationChanged = false;
    // Within the stopping distance of the destination: it holds there until sent on.
    bool _holding = false;
    bool _isStopped = false;
    bool _velocityWritten = false;
    Vector3 _velocity;
    // Where the world last put the object, to tell moves made by others.
    Vector3 _placedAt;
    // Frames in a row it ended braked and at rest.
    int _restFrames = 0;
    // Standing far from any agent that moves, it is out of the crowd (the world puts it back when it
    // has to move or one comes near) and counts as on the mesh.
    bool _parked = false;
};

} // namespace engine
