#include "game/foundation/Utilities/ButtonActivator.h"

#include <stdexcept>

namespace Activator {

void ButtonActivator::Awake() {
    if (!_button) {
        throw std::runtime_error("ButtonActivator on '" + GetGameObject().Name() +
                                 "': field _button is empty");
    }
    _button->ClickedEvent.Subscribe<BaseActivator>(this, &BaseActivator::InvokeActivatedEvent);
}

// The button may outlive this activator; its click must not reach a destroyed one.
void ButtonActivator::OnDestroy() {
    if (_button) {
        _button->ClickedEvent.Unsubscribe<BaseActivator>(this, &BaseActivator::InvokeActivatedEvent);
    }
}

} // namespace Activator
