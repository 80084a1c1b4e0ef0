#pragma once

#include "game/workplace/rooms/BaseRoom.h"

#include <vector>

namespace Indicator {
class BaseIndicator;
}

namespace Tessary::Room {

// A room that shows whether it works: its work indicators play while the machines run, its break
// indicators whenever they are stopped, the worker's absence included.
class BaseRoomWithIndicators : public BaseRoom {
  public:
    template <class B> static void Describe(B& t) {
        t.template Base<BaseRoom>();
        t.Field("_workIndicators", &BaseRoomWithIndicators::_workIndicators)
            .Field("_breakIndicators", &BaseRoomWithIndicators::_breakIndicators);
    }

  protected:
    void SuccesStop() override;
    void SuccessStartWork() override;

  private:
    void ShowWorking(bool working);

    std::vector<Indicator::BaseIndicator*> _workIndicators;
    std::vector<Indicator::BaseIndicator*> _breakIndicators;
};

} // namespace Tessary::Room
