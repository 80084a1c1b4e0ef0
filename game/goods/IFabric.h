#pragma once

// A production machine as a worker feeding it sees it.
class IFabric {
  public:
    // Enough input for its next cycle.
    virtual bool IsReady() const = 0;

  protected:
    ~IFabric() = default;
};
