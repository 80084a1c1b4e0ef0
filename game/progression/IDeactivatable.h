#pragma once

// Something that can be switched off until it is activated again.
class IDeactivatable {
  public:
    virtual void Deactivate() = 0;

  protected:
    ~IDeactivatable() = default;
};
