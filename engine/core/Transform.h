#pragma once

#include "engine/core/ChangeClock.h"
#include "engine/core/Math.h"

#include <cstdint>

#include <vector>

namespace engine {

class GameObject;

// Position, rotation and scale of an object relative to its parent.
class Transform {
  public:
    explicit Transform(GameObject& owner) : _owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return _owner; }

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p) {
        _localPosition = p;
        Touch();
    }
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q) {
        _localRotation = q;
        Touch();
    }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) {
        _localScale = s;
        Touch();
    }
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    void LookAt(Vector3 worldPoint, Vector3 up = Vector3::Up());

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* Parent() const { return _parent; }
    // Keeps the world pose when worldPositionStays is true. Changes the object's activity in the
    // hierarchy (and runs the steps that follow from it) when the new parent's activity differs.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children.at(static_cast<std::size_t>(index)); }
    int SiblingIndex() const;
    // Moves this transform to `index` among its parent's children, the others keeping their order;
    // an index past the end makes it the last child, a negative one the first. Nothing without a
    // parent. UI layouts and drawing follow this order.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Whether the world pose may have changed since the change clock read `stamp`: this transform's
    // or a parent's pose was set, or a parent was changed, after it. Setting a pose to the value it
    // had counts as a change.
    bool ChangedSince(std::uint64_t stamp) const;

  private:
    friend class Engine;
    friend class GameObject;
    void Detach();
    void Touch() { _stamp = ChangeClock::Tick(); }

    GameObject& _owner;
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::One();
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    // When the local pose or the parent last changed.
    std::uint64_t _stamp = ChangeClock::Tick();
};

} // namespace engine
