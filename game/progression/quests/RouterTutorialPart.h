#pragma once

#include "game/progression/quests/BaseTutorialPart.h"
#include "game/progression/quests/SubStepsRule.h"

#include <optional>
#include <vector>

// Runs the first of its listed steps that is not complete. While this step runs, each listed step
// done starts the next open one (a listed step's own next steps are started before it counts as
// done, so they could not start this step again); with none left, this step is done.
class RouterTutorialPart : public BaseTutorialPart {
  public:
    std::optional<FieldFault> Validate() const { return SubStepsFault(*this, _parts); }
    BaseTutorialPart* CurrentPart() const { return _currentPart; }

    void Awake() override;
    void OnDestroy() override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseTutorialPart>();
        t.Field("_parts", &RouterTutorialPart::_parts);
    }

  protected:
    void StartWatching() override;

  private:
    void Reroute(BaseTutorialPart* done);
    void PickCurrent();

    std::vector<BaseTutorialPart*> _parts;
    BaseTutorialPart* _currentPart = nullptr;
    bool _listening = false;
};
