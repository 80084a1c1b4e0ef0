#pragma once

#include "engine/core/Event.h"

namespace engine {
class Transform;
}

namespace Work {

// A workplace a worker serves: it can be started, stopped and blocked while its worker is away.
class IWorkable {
  public:
    virtual engine::Event<>& OnStarted() = 0;
    virtual engine::Event<>& OnBlocked() = 0;
    virtual engine::Event<>& OnStoped() = 0;
    virtual bool IsBlocked() const = 0;
    virtual void SetIsBlocked(bool value) = 0;
    // Something to work on and nobody keeping it shut.
    virtual bool IsWorkable() const = 0;
    virtual engine::Transform& Position() const = 0;
    virtual void StartProduce() = 0;
    virtual void StopProduce() = 0;
    // An absolute factor on the machine's base pace.
    virtual void UpgradeSpeed(float speedValue) = 0;
    // A boost on top of that factor, 1 for none.
    virtual void SetBonusFactor(float factor) = 0;

  protected:
    ~IWorkable() = default;
};

} // namespace Work
