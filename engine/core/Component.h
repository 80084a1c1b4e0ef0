#pragma once

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Collider;
class Engine;

// Base of every behaviour attached to an object. The engine calls the steps below in the order of
// its frame; see the engine's life-cycle rules.
class Component : public EventOwner {
  public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const { return _gameObject->GetTransform(); }
    Engine& GetEngine() const { return _gameObject->GetEngine(); }

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return _enabled && _gameObject->ActiveInHierarchy(); }
    // Its handlers are skipped from then on, also in a raise under way.
    bool HasEnded() const final { return IsGone(); }

    // The class name the scene files use, or the C++ name for components made in code.
    const std::string& TypeName() const;
    void SetTypeName(std::string name) { _typeName = std::move(name); }
    // Id of the component in its scene file (0 when it has none).
    std::int32_t FileId() const { return _fileId; }
    void SetFileId(std::int32_t id) { _fileId = id; }

    template <class T> T* GetComponent() const { return _gameObject->GetComponent<T>(); }

    // Routines run on this component: they end when its object leaves the hierarchy's active part or
    // it is destroyed. Starting one while the object is inactive does nothing.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Life-cycle steps.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Trigger callbacks, for the components of a collider's own object.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

  private:
    friend class Engine;
    friend class GameObject;
    friend class RoutineScheduler;

    // Freed, or on an object destroyed during play: no further steps or routines, although the
    // object is torn down only at the end of the frame.
    bool IsGone() const { return _destroyed || _gameObject->IsDestroyed(); }

    GameObject* _gameObject = nullptr;
    mutable std::string _typeName;
    std::int32_t _fileId = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _on = false; // its enabled step ran and its disabled step has not
    bool _started = false;
    bool _startQueued = false;
    bool _destroyed = false;
    std::vector<std::uint32_t> _routineSlots;
};

} // namespace engine
