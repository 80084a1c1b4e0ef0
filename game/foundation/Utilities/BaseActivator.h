#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Activator {

// An object whose one event starts something else.
class BaseActivator : public engine::Component {
  public:
    engine::Event<> ActivatedEvent;

    virtual void InvokeActivatedEvent() {
        if (ActivatedEvent.HasHandlers()) {
            ActivatedEvent.Raise();
        }
    }

    template <class B> static void Describe(B&) {}
};

} // namespace Activator
