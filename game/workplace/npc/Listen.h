#pragma once

namespace StateMachine::NPC {

// Keeps a role's listener on an event at most once: adds it or takes it away.
template <class E, class O, class M> void Listen(E& event, O* owner, M member, bool on) {
    event.Unsubscribe(owner, member);
    if (on) {
        event.Subscribe(owner, member);
    }
}

} // namespace StateMachine::NPC
