/*
 * Forwards to the virtual overload, so each pointer's own ending runs.
 */
#include "game/progression/pointers/BaseTutorPointer.h"

void BaseTutorPointer::EndPointToTarget(const engine::Transform* target) {
    if (target == _target) {
        EndPointToTarget();
    }
}
