#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/interface/AdsGetButton.h"
#include "game/workplace/Grade.h"

#include <optional>
#include <string>
#include <vector>

class BaseBonus;

namespace Tessary::Grade::UI {

// One variant's cell on the grade panel: preview and keep buttons, its experience and multiplier.
class GradeCell : public engine::Component {
  public:
    engine::Button* SelectButton() const { return _selectButton; }
    engine::Button* ConfirmButton() const { return _confirmButton; }
    engine::Text* ExpText() const { return _expText; }
    engine::Text* ModifierText() const { return _modifierText; }
    engine::Image* Background() const { return _background; }

    static void Describe(engine::TypeBuilder<GradeCell>& t) {
        t.Field("_selectButton", &GradeCell::_selectButton)
            .Field("_confirmButton", &GradeCell::_confirmButton)
            .Field("_expText", &GradeCell::_expText)
            .Field("_modifierText", &GradeCell::_modifierText)
            .Field("_background", &GradeCell::_background);
    }

  private:
    engine::Button* _selectButton = nullptr;
    engine::Button* _confirmButton = nullptr;
    engine::Text* _expText = nullptr;
    engine::Text* _modifierText = nullptr;
    engine::Image* _background = nullptr;
};

// The panel offering a grade's variants, shared by every grade place of the scene: a cell per
// variant and the premium advert button.
class GradePanel : public engine::Component {
  public:
    // A cell's index: previewed, kept.
    engine::Event<int> SelectedGradeEvent;
    engine::Event<int> ConfirmedGradeEvent;

    // "X" and the shortest text that reads back to the same multiplier.
    static std::string ModifierText(float modifier);

    const std::vector<GradeCell*>& Cells() const { return _cells; }
    ::AdsGetButton* AdsGetButton() const { return _adsGetButton; }
    engine::Text* LevelText() const { return _levelText; }

    void Awake() override;
    void InvokeSelect(int index) { SelectedGradeEvent.Raise(index); }
    void InvokeConfirm(int index) { ConfirmedGradeEvent.Raise(index); }
    // Shows the variants in the first cells; cells beyond them keep what they showed.
    void TurnOn(const std::vector<GradeItem>& items);
    void TurnOff();
    // The premium button serves one offer at a time: a new offer withdraws the one before.
    void ClaimPremium(BaseBonus& offer);
    const BaseBonus* PremiumOffer() const { return _premiumOffer; }
    std::optional<FieldFault> Validate() const;

    static void Describe(engine::TypeBuilder<GradePanel>& t) {
        t.Field("_levelText", &GradePanel::_levelText)
            .Field("_cells", &GradePanel::_cells)
            .Field("_adsGetButton", &GradePanel::_adsGetButton);
    }

  private:
    engine::Text* _levelText = nullptr;
    std::vector<GradeCell*> _cells;
    ::AdsGetButton* _adsGetButton = nullptr;
    BaseBonus* _premiumOffer = nullptr;
};

} // namespace Tessary::Grade::UI
