/*
 * Lets the first caller for an `exists` flag survive scene loads and destroys the object of each
 * later one.
 */
#include "game/interface/analytics/AnalyticsStatics.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

bool AnalyticsStatics::KeepFirst(engine::Component& self, bool& exists) {
    if (exists) {
        self.GetEngine().Destroy(self.GetGameObject());
        return false;
    }
    exists = true;
    self.GetEngine().DontDestroyOnLoad(self.GetGameObject());
    return true;
}
