#include "app/headless/ThiefChase.h"

#include "app/headless/SceneComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/customers/Catcher.h"
#include "game/customers/Thief.h"

ThiefChase::ThiefChase(engine::Scene& scene)
    : _thief(FirstIn<Thief>(scene)), _catcher(FirstIn<Catcher>(scene)) {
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
