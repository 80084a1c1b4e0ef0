#pragma once

#include <vector>

namespace StateMachine {

// Holds a current state and changes it by exiting the old one and entering the new one. The current
// state is replaced only once a whole change has returned, so a change asked for from inside another
// runs against the state still current, and the outer change's target wins at the end.
template <class T> class BaseStateMachine {
  public:
    virtual ~BaseStateMachine() = default;
    BaseStateMachine(const BaseStateMachine&) = delete;
    BaseStateMachine& operator=(const BaseStateMachine&) = delete;

    T* CurrentState() const { return _currentState; }
    const std::vector<T*>& States() const { return _states; }

    // Enters the current state once more, without leaving it first.
    virtual void Start() {
        if (_currentState) {
            _currentState->EnterState();
        }
    }

    // Refuses the state already current.
    virtual bool TryChangeState(T& state) {
        if (_currentState == &state) {
            return false;
        }
        ChangeState(state);
        return true;
    }

    // Changes even to the current state, which is then exited and entered again.
    virtual void ChangeState(T& state) {
        if (!_currentState) {
            _currentState = &state;
            state.EnterState();
            return;
        }
        _currentState->ChangeState(state);
        _currentState = &state;
    }

  protected:
    explicit BaseStateMachine(std::vector<T*> states) : _states(std::move(states)) {}

    void SetCurrentState(T* state) { _currentState = state; }

  private:
    T* _currentState = nullptr;
    std::vector<T*> _states;
};

} // namespace StateMachine
