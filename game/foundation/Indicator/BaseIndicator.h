#pragma once

#include "engine/core/Component.h"

namespace Indicator {

// Shows a state of its object (a sleeping worker, a full loader...). The plain kind only notes it in
// the log.
class BaseIndicator : public engine::Component {
  public:
    virtual void Play();
    virtual void Stop();
};

} // namespace Indicator
