/*
 * Shows a grade's variants in its cells and turns button clicks into events carrying the cell's
 * index. It keeps no record of which place opened it: places subscribe and unsubscribe themselves
 * and read the index as a position in their own list of variants. It does remember which bonus
 * holds the premium button.
 */
#include "game/workplace/grades/GradePanel.h"

#include "engine/core/GameObject.h"
#include "game/progression/bonus/BaseBonus.h"

#include <array>
#include <charconv>

namespace Tessary::Grade::UI {

std::string GradePanel::ModifierText(float modifier) {
    std::array<char, 32> digits{};
    // Without a precision, to_chars picks the shortest form: 1.5 gives "X1.5" and 2 gives "X2". It
    // writes no terminator, hence the explicit end; on an error only the "X" is left.
    auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), modifier);
    return "X" + std::string(digits.data(), error == std::errc() ? end : digits.data());
}

void GradePanel::Awake() {
    // Checked first, since the loop below dereferences each cell and TurnOn uses _levelText
    // without a test.
    if (auto fault = Validate()) {
        ThrowFieldFault(*this, *fault);
    }
    for (std::size_t i = 0; i < _cells.size(); ++i) {
        const int index = static_cast<int>(i);
        if (engine::Button* select = _cells[i]->SelectButton()) {
            select->ClickedEvent.Subscribe([this, index] { InvokeSelect(index); });
        }
        if (engine::Button* confirm = _cells[i]->ConfirmButton()) {
            confirm->ClickedEvent.Subscribe([this, index] { InvokeConfirm(index); });
        }
    }
}

void GradePanel::TurnOn(const std::vector<GradeItem>& items) {
    // An empty list has no first item to take the level from, so the old heading stays.
    if (!items.empty()) {
        _levelText->SetText("LEVEL " + std::to_string(items.front().Level()));
    }
    GetGameObject().SetActive(true);
    // Stops at the shorter list: with 3 variants and 2 cells the third variant is not shown.
    for (std::size_t i = 0; i < items.size() && i < _cells.size(); ++i) {
        GradeCell& cell = *_cells[i];
        if (cell.ExpText()) {
            cell.ExpText()->SetText("+" + std::to_string(items[i].ExperiencePointsCount()));
        }
        if (cell.ModifierText()) {
            cell.ModifierText()->SetText(ModifierText(items[i].Modifier()));
        }
        if (cell.Background()) {
            cell.Background()->SetSprite(items[i].Sprite());
        }
    }
}

void GradePanel::TurnOff() {
    GetGameObject().SetActive(false);
}

void GradePanel::ClaimPremium(BaseBonus& offer) {
    BaseBonus* previous = _premiumOffer;
    // Set before the withdrawal, because GradeBonus::Deactivate asks PremiumOffer() whether the
    // button is still its own. An offer that claims again does not withdraw itself.
    _premiumOffer = &offer;
    if (previous && previous != &offer && previous->InProgress()) {
        previous->Deactivate();
    }
}

std::optional<FieldFault> GradePanel::Validate() const {
    if (auto empty = FirstEmpty({{"_levelText", _levelText}, {"_adsGetButton", _adsGetButton}})) {
        return empty;
    }
    // Only the entries themselves are checked; a cell's buttons, texts and image may be empty, and
    // Awake and TurnOn skip those that are.
    for (const GradeCell* cell : _cells) {
        if (!cell) {
            return FieldFault{"_cells", "has an empty entry"};
        }
    }
    return std::nullopt;
}

} // namespace Tessary::Grade::UI
