/*
 * Records what the game asks of an agent as flags and values that NavWorld reads in its navigation
 * step and turns into crowd requests. Destinations, stops and written velocities therefore wait
 * for that step, while speed, acceleration and Warp act at once on an agent in a world. The
 * queries read the crowd's live state where the agent has a slot there and otherwise fall back on
 * the fields kept here.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Engine.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavWorld.h"

#include <DetourNavMeshQuery.h>

namespace engine {

namespace {

Vector3 ToVector(const float* v) {
    return {v[0], v[1], v[2]};
}

} // namespace

void NavMeshAgent::OnEnable() {
    GetEngine().Module<NavWorld>().Add(*this);
}

void NavMeshAgent::OnDisable() {
    if (_world) {
        _world->Remove(*this);
    }
}

void NavMeshAgent::SetSpeed(float speed) {
    _speed = speed;
    if (_world) {
        _world->ApplyParameters(*this);
    }
}

void NavMeshAgent::SetAcceleration(float acceleration) {
    _acceleration = acceleration;
    if (_world) {
        _world->ApplyParameters(*this);
    }
}

bool NavMeshAgent::IsOnNavMesh() const {
    // A parked agent has no crowd slot, so CrowdAgent gives null for it and _parked answers in its
    // place.
    const NavCrowdAgent* a = _world ? _world->CrowdAgent(*this) : nullptr;
    return (_parked || (a && a->onMesh)) && IsActiveAndEnabled();
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    _isStopped = stopped;
    if (!stopped) {
        _holding = false;
    }
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    Vector3 onMesh;
    // The order matters: IsOnNavMesh is true only while _world is set, so _world can be used after
    // it.
    if (!IsOnNavMesh() || !_world->Snap(target, onMesh)) {
        return false;
    }
    _destination = onMesh;
    _hasDestination = true;
    _destinationChanged = true;
    _holding = false;
    return true;
}

void NavMeshAgent::ResetPath() {
    _hasDestination = false;
    _destinationChanged = false;
    _holding = false;
}

bool NavMeshAgent::PathPending() const {
    if (!_hasDestination || _isStopped || _holding) {
        return false;
    }
    const NavCrowdAgent* a = _world ? _world->CrowdAgent(*this) : nullptr;
    // An agent still braking or moved by a velocity also counts as pending, because its path is
    // requested only in the next step.
    return _destinationChanged || !a || _drive != Drive::Path || a->target == NavTarget::Requesting;
}

float NavMeshAgent::RemainingDistance() const {
    if (!_hasDestination) {
        return 0;
    }
    const NavCrowdAgent* a = _world ? _world->CrowdAgent(*this) : nullptr;
    Vector3 from = GetTransform().Position() - Vector3::Up() * _baseOffset;
    if (!a || _drive != Drive::Path || a->target != NavTarget::Valid || a->cornerCount == 0) {
        return Vector3::Distance(from, _destination);
    }
    float total = 0;
    Vector3 previous = ToVector(a->position);
    for (int i = 0; i < a->cornerCount; ++i) {
        Vector3 corner = ToVector(&a->corners[i * 3]);
        total += Vector3::Distance(previous, corner);
        previous = corner;
    }
    // When the last known corner is not the path's end, the rest is taken as a straight line, so
    // the sum can fall short of the real walk. Corners 2 m and 3 m apart with 4 m left beyond them
    // give 9.
    if (!(a->cornerFlags[a->cornerCount - 1] & DT_STRAIGHTPATH_END)) {
        total += Vector3::Distance(previous, _destination);
    }
    return total;
}

Vector3 NavMeshAgent::Velocity() const {
    if (_parked) {
        return Vector3::Zero();
    }
    const NavCrowdAgent* a = _world ? _world->CrowdAgent(*this) : nullptr;
    return a ? ToVector(a->velocity) : _velocity;
}

void NavMeshAgent::SetVelocity(Vector3 velocity) {
    _velocity = velocity;
    _velocityWritten = true;
}

bool NavMeshAgent::Warp(Vector3 position) {
    NavWorld* world = _world ? _world : GetEngine().FindModule<NavWorld>();
    Vector3 onMesh;
    if (!world || !world->Snap(position, onMesh)) {
        return false;
    }
    // The old path began somewhere else, so a kept destination has to be requested anew.
    _destinationChanged = _hasDestination;
    _holding = false;
    if (_world) {
        return _world->Relocate(*this, onMesh);
    }
    GetTransform().SetPosition(onMesh + Vector3::Up() * _baseOffset);
    return true;
}

} // namespace engine
