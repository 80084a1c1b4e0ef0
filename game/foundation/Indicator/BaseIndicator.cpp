/*
 * Writes an information line to the engine log, naming the indicator's object, on each start and
 * stop.
 */
#include "game/foundation/Indicator/BaseIndicator.h"

#include "engine/core/Engine.h"

namespace Indicator {

void BaseIndicator::Play() {
    GetEngine().GetLog().Info("indicator " + GetGameObject().Name());
}

void BaseIndicator::Stop() {
    GetEngine().GetLog().Info("stop indicator " + GetGameObject().Name());
}

} // namespace Indicator
