/*
 * Computes world poses on demand by walking up the parent chain; only local values are stored, so
 * moving a parent moves its children with no update pass. World setters convert into the parent's
 * space and go through the local setters, which stamp the change. Parent pointer and child list
 * describe the same link from both ends and have to change together.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {

// Under an unrotated root at x 10 with scale 2, a child at local x 1 is at world x 12.
Vector3 Transform::Position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 world) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(world) : world);
}

Quaternion Transform::Rotation() const {
    return _parent ? _parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(Quaternion world) {
    SetLocalRotation(_parent ? _parent->Rotation().Inverse() * world : world);
}

Vector3 Transform::LossyScale() const {
    return _parent ? Vector3::Scale(_parent->LossyScale(), _localScale) : _localScale;
}

void Transform::LookAt(Vector3 worldPoint, Vector3 up) {
    SetRotation(Quaternion::LookRotation(worldPoint - Position(), up));
}

// Each transform in turn scales, rotates, then moves the point into its parent's space: a parent's
// scale applies along the parent's axes, which a child's rotation may have turned.
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 inParent = _localRotation * Vector3::Scale(_localScale, local) + _localPosition;
    return _parent ? _parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undoes TransformPoint in reverse: outermost parent first, then move, rotation and scale. An
    // axis scaled to 0 has no inverse and gives 0.
    Vector3 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
    Vector3 p = _localRotation.Inverse() * (inParent - _localPosition);
    Vector3 s = _localScale;
    return {s.x != 0 ? p.x / s.x : 0, s.y != 0 ? p.y / s.y : 0, s.z != 0 ? p.z / s.z : 0};
}

bool Transform::ChangedSince(std::uint64_t stamp) const {
    // A setter stamps only its own transform, not the children, so the ancestors have to be asked
    // too.
    for (const Transform* t = this; t; t = t->_parent) {
        if (t->_stamp > stamp) {
            return true;
        }
    }
    return false;
}

int Transform::SiblingIndex() const {
    if (!_parent) {
        return 0;
    }
    auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) {
        return;
    }
    auto& siblings = _parent->_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Clamped after the removal: of three children two remain, so index 3 becomes 2 and appends.
    auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), this);
}

void Transform::SetAsLastSibling() {
    if (_parent) {
        SetSiblingIndex(_parent->ChildCount());
    }
}

void Transform::Detach() {
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        _parent = nullptr;
        Touch();
    }
}

// The new parent must not be this transform or one below it, as walks up the chain end only at a
// null parent.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) {
        return;
    }
    // The world pose is read before the link is cut, since it depends on the old parent.
    Vector3 position = Position();
    Quaternion rotation = Rotation();
    Detach();
    _parent = parent;
    // Detach stamps only when there was a parent, so a root gaining one needs this.
    Touch();
    if (parent) {
        parent->_children.push_back(this);
    }
    // Only position and rotation are restored; local scale stays, so world scale can change.
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
    }
    // Comes last, so the steps it triggers see the finished links and pose.
    _owner.OnParentChanged();
}

} // namespace engine
