#pragma once

#include "game/progression/quests/BaseTutorialPart.h"

class BaseActivationZone;

// Finished when the player activates one of `_activationZones`. The pointers go to the first zone
// that is enabled; with none enabled they wait for the first that becomes so.
class ActivationZoneTutorialPart : public BaseTutorialPart {
  public:
    template <class B> static void Describe(B& t) {
        t.template Base<BaseTutorialPart>();
        t.Field("_activationZones", &ActivationZoneTutorialPart::_activationZones);
    }

  protected:
    void StartWatching() override;

  private:
    void PointAtZone(BaseActivationZone& zone);
    void OnZoneActivated(BaseActivationZone& zone);

    std::vector<BaseActivationZone*> _activationZones;
};
