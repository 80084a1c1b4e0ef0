#include "app/headless/ThiefChase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/customers/Catcher.h"
#include "game/customers/Thief.h"

ThiefChase::ThiefChase(engine::Scene& scene) {
    for (const auto& object : scene.Objects()) {
        if (!_thief) {
            _thief = object->GetComponent<Thief>();
        }
        if (!_catcher) {
            _catcher = object->GetComponent<Catcher>();
        }
    }
}

// The hunt is on while the catcher shows: from the end of the raid's show until the thief is caught
// or gone.
engine::Component* ThiefChase::Target() const {
    bool hunting = _thief && _catcher && _catcher->GetGameObject().ActiveInHierarchy() &&
                   _thief->InProcess() && !_thief->Caught();
    return hunting ? _thief : nullptr;
}

bool ThiefChase::Chases(const engine::Component* place) const {
    return _thief && place == _thief;
}
