#include "game/foundation/Utilities/MovementGrapgh.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void MovementGrapgh::Update() {
    float time = GetGameObject().GetEngine().GetTime().GameTime();
    // While paused the game time stands still: one key per moment, not one per frame.
    if (_lastKeyTime == time) {
        return;
    }
    _lastKeyTime = time;
    const engine::Transform& transform = GetTransform();
    engine::Vector3 position = transform.Position();
    _xPositionCurve.AddKey(time, position.x);
    _zPositionCurve.AddKey(time, position.z);
    _yRotationCurve.AddKey(time, transform.EulerAngles().y);
}
