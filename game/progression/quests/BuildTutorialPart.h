#pragma once

#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/progression/quests/BaseTutorialPart.h"

#include <optional>

class BuildPlace;
class GroundArrowTutorPointer;

// Pay a build place: complete once nothing is left to pay, finished when the building is up. The
// ground arrow leads to the place only while the wallet could pay it and the step is in progress.
class BuildTutorialPart : public BaseTutorialPart {
  public:
    std::optional<FieldFault> Validate() const { return FirstEmpty({{"_buildPlace", _buildPlace}}); }
    void Constructor(GroundArrowTutorPointer& arrow) { _groundArrow = &arrow; }

    bool IsComplite() const override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseTutorialPart>();
        t.Field("_buildPlace", &BuildTutorialPart::_buildPlace).Inject(&BuildTutorialPart::Constructor);
    }

  protected:
    void StartWatching() override;

  private:
    void MoneyCheck();
    void OnBuilt();

    BuildPlace* _buildPlace = nullptr;
    GroundArrowTutorPointer* _groundArrow = nullptr;
    bool _isFirst = true;
    bool _isFirstFin = true;
};
