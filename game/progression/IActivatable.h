#pragma once

// Something a purchase or a quest turns on.
class IActivatable {
  public:
    virtual void Activate() = 0;

  protected:
    ~IActivatable() = default;
};
