#pragma once

#include "engine/core/Event.h"

// The avatar's catch trigger as the avatar sees it: on only while the player hunts the thief.
class ICatcher {
  public:
    // Raised when the trigger touched the thief.
    engine::Event<> CatchedEvent;

    virtual void SetCatching(bool active) = 0;

  protected:
    ~ICatcher() = default;
};
