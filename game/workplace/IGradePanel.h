#pragma once

#include "engine/core/Event.h"

namespace Tessary::Grade::UI {

// The grade panel as the camera shot over a grade place sees it: the event raised with the
// chosen cell's index when the player confirms a choice.
class IGradePanel {
  public:
    engine::Event<int> ConfirmedGradeEvent;

  protected:
    ~IGradePanel() = default;
};

} // namespace Tessary::Grade::UI
