#include "engine/ui/Button.h"

namespace engine {

void Button::Click() {
    if (IsActiveAndEnabled()) {
        ClickedEvent.Raise();
    }
}

} // namespace engine
