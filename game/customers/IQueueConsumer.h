#pragma once

#include "engine/core/Event.h"

class NPCMover;

// What a waiting line uses of a customer: its walker, and the event it raises once it is done and
// leaves wherever it stands in the line.
class IQueueConsumer {
  public:
    virtual NPCMover& Mover() = 0;
    virtual engine::Event<IQueueConsumer&>& CompletedQuestEvent() = 0;

  protected:
    ~IQueueConsumer() = default;
};
