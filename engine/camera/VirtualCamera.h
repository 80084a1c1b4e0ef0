#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

class Transform;

// A candidate view for the scene camera. The brain makes the enabled one of highest priority
// above 0 live; a tie goes to the one raised or enabled last.
class VirtualCamera : public Component {
  public:
    int Priority() const { return _priority; }
    void SetPriority(int priority);

    Transform* Follow() const { return _follow; }
    void SetFollow(Transform* target) { _follow = target; }
    Transform* LookAt() const { return _lookAt; }
    void SetLookAt(Transform* target) { _lookAt = target; }
    // Added to the follow target's position.
    Vector3 Offset() const { return _offset; }
    void SetOffset(Vector3 offset) { _offset = offset; }
    // Vertical, in degrees; scripts own the scene camera's field of view, so the brain leaves it.
    float FieldOfView() const { return _fieldOfView; }

    // Where this camera looks from, and how it is turned.
    Vector3 ViewPosition() const;
    Quaternion ViewRotation() const;

    // Orders ties: larger is more recent.
    std::uint64_t Stamp() const { return _stamp; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    template <class B> static void Describe(B& t) {
        t.Field("_priority", &VirtualCamera::_priority)
            .Field("_follow", &VirtualCamera::_follow)
            .Field("_lookAt", &VirtualCamera::_lookAt)
            .Field("_offset", &VirtualCamera::_offset)
            .Field("_fieldOfView", &VirtualCamera::_fieldOfView);
    }

  private:
    int _priority = 10;
    Transform* _follow = nullptr;
    Transform* _lookAt = nullptr;
    Vector3 _offset;
    float _fieldOfView = 60;
    std::uint64_t _stamp = 0;
};

} // namespace engine
