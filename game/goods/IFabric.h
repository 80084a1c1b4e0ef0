#pragma once

// A production machine as its storages and the workers feeding it see it.
class IFabric {
  public:
    // Enough input for its next cycle.
    virtual bool IsReady() const = 0;
    // Starts a cycle when the machine can make one.
    virtual void StartProduce() = 0;

  protected:
    ~IFabric() = default;
};
