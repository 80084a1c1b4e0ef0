/*
 * Adds indicators to the room's stop and start: each override lets BaseRoom act first, then
 * ShowWorking plays one group of indicators and stops the other.
 */
#include "game/workplace/rooms/BaseRoomWithIndicators.h"

#include "game/foundation/Indicator/BaseIndicator.h"

namespace Tessary::Room {

void BaseRoomWithIndicators::SuccesStop() {
    BaseRoom::SuccesStop();
    ShowWorking(false);
}

void BaseRoomWithIndicators::SuccessStartWork() {
    BaseRoom::SuccessStartWork();
    ShowWorking(true);
}

void BaseRoomWithIndicators::ShowWorking(bool working) {
    for (Indicator::BaseIndicator* indicator : _workIndicators) {
        working ? indicator->Play() : indicator->Stop();
    }
    for (Indicator::BaseIndicator* indicator : _breakIndicators) {
        working ? indicator->Stop() : indicator->Play();
    }
}

} // namespace Tessary::Room
