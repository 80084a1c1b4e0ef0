#include "game/foundation/Indicator/SignIndicator.h"

#include "engine/core/Engine.h"

namespace Indicator {

// A missing sign is the scene's fault; the owner goes on without showing it.
void SignIndicator::Awake() {
    if (!_sign) {
        GetEngine().GetLog().Error("SignIndicator on '" + GetGameObject().Name() + "': field _sign is empty");
    }
}

void SignIndicator::Play() {
    if (_sign) {
        _sign->SetActive(true);
    }
}

void SignIndicator::Stop() {
    if (_sign) {
        _sign->SetActive(false);
    }
}

} // namespace Indicator
