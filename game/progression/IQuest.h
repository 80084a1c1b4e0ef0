#pragma once

#include "engine/core/Event.h"

#include <vector>

// One step of a scene's quest chain, as the parts of the game that grow with the quest see it.
class IQuestStep {
  public:
    // Raised with the step that was just finished.
    virtual engine::Event<IQuestStep&>& FinishEvent() = 0;

  protected:
    ~IQuestStep() = default;
};

// A scene's quest chain: its steps in play order and how far the player got.
class IQuest {
  public:
    virtual const std::vector<IQuestStep*>& Steps() const = 0;
    // The share of finished steps: 1 once the whole chain is done.
    virtual float Progress() const = 0;

  protected:
    ~IQuest() = default;
};
