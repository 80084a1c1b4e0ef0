/*
 * Changes the pause flag and the engine's time scale together; Restart sets the scale to 1,
 * whatever it was before.
 */
#include "game/foundation/Utilities/SystemPause.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

void SystemPause::Pause(engine::Engine& engine) {
    s_isPaused = true;
    engine.GetTime().SetTimeScale(0);
}

void SystemPause::Restart(engine::Engine& engine) {
    s_isPaused = false;
    engine.GetTime().SetTimeScale(1);
}
