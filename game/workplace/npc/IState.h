#pragma once

namespace StateMachine {

// One state of a character: entered, left for another, exited.
class IState {
  public:
    virtual void EnterState() = 0;
    virtual void ChangeState(IState& next) = 0;
    virtual void ExitState() = 0;

  protected:
    ~IState() = default;
};

} // namespace StateMachine
