#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class VirtualCamera;

// Picks the live virtual camera after the late updates and moves the scene camera to it, blending
// over the blend time when the live camera changes. With no live camera the scene camera is left
// to scripts. The field of view always stays with scripts.
class CameraBrain : public EngineModule {
  public:
    struct Blend {
        float duration = 0;
        float elapsed = 0;
    };

    explicit CameraBrain(Engine& engine);

    // Raised in the brain step when a camera becomes live through a blend (new, old; old may be
    // null); the blend is already active.
    Event<VirtualCamera*, VirtualCamera*> CameraActivatedEvent;
    // Raised instead when the new live camera is taken at once.
    Event<VirtualCamera*, VirtualCamera*> CameraCutEvent;

    VirtualCamera* LiveCamera() const { return _live; }
    // Null when no blend runs.
    const Blend* ActiveBlend() const { return _blending ? &_blend : nullptr; }
    // The scene camera that the brain moves: the one enabled last.
    Camera* MainCamera() const { return _cameras.empty() ? nullptr : _cameras.back(); }

    // Seconds; 0 cuts.
    float BlendTime() const { return _blendTime; }
    void SetBlendTime(float seconds) { _blendTime = seconds < 0 ? 0 : seconds; }

    void Add(VirtualCamera& camera);
    // A disabled camera stays live until the next brain step, which reports it as the old one.
    void Remove(VirtualCamera& camera);
    // A destroyed camera is no longer live, so that it is never reported.
    void Forget(VirtualCamera& camera);
    void Add(Camera& camera);
    void Remove(Camera& camera);

    static std::uint64_t NextStamp() { return ++s_stamp; }

  private:
    void Step();
    VirtualCamera* PickLive() const;
    void ChangeLive(VirtualCamera* live);
    void MoveMainCamera();

    Engine& _engine;
    std::vector<VirtualCamera*> _virtualCameras;
    std::vector<Camera*> _cameras;
    VirtualCamera* _live = nullptr;
    float _blendTime = 2;
    bool _blending = false;
    Blend _blend;
    Vector3 _fromPosition;
    Quaternion _fromRotation;
    static inline std::uint64_t s_stamp = 0;
};

} // namespace engine
