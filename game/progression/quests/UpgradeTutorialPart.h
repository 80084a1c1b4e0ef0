#pragma once

#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/progression/quests/BaseTutorialPart.h"

#include <optional>

class BaseProceduralAnimation;
class BaseUpgrader;
class GroundArrowTutorPointer;

// Hire an upgrader's assistant through its hiring place: complete once nothing is left to pay
// there, finished when the upgrader activates. The ground arrow leads to the place only while the
// wallet could pay it.
class UpgradeTutorialPart : public BaseTutorialPart {
  public:
    std::optional<FieldFault> Validate() const;
    void Constructor(GroundArrowTutorPointer& arrow) { _groundArrow = &arrow; }

    BaseProceduralAnimation* Anim() const { return _anim; }
    bool IsComplite() const override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseTutorialPart>();
        t.Field("_upgradePlace", &UpgradeTutorialPart::_upgradePlace)
            .Field("_anim", &UpgradeTutorialPart::_anim)
            .Inject(&UpgradeTutorialPart::Constructor);
    }

  protected:
    void StartWatching() override;

  private:
    void MoneyCheck();
    void OnUpgraded();
    int HiringPrice() const;

    BaseUpgrader* _upgradePlace = nullptr;
    BaseProceduralAnimation* _anim = nullptr;
    GroundArrowTutorPointer* _groundArrow = nullptr;
};
