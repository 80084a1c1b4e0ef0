/*
 * Answers an open grade panel through timed button presses and reports how many grades a level has
 * bought. Answer is called every frame and walks a small state machine: look at the last variant,
 * try the advert, then confirm a free variant. The step and the opening time are shared between
 * calls and start afresh for each place that asks for a choice.
 */
#include "app/headless/GradeChooser.h"

#include "app/headless/SceneComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/inject/Composer.h"
#include "engine/inject/Container.h"
#include "engine/ui/Button.h"
#include "game/progression/experience/Experience.h"
#include "game/workplace/grades/GradePanel.h"
#include "game/workplace/grades/GradePlace.h"

#include <algorithm>
#include <sstream>

namespace {

using Tessary::Grade::GradePlace;

bool Press(engine::Button* button) {
    if (!button || !button->GetGameObject().ActiveInHierarchy() || !button->Interactable()) {
        return false;
    }
    button->Click();
    return true;
}

} // namespace

GradeChooser::GradeChooser(engine::Scene& scene)
    : _places(ComponentsIn<GradePlace>(scene)), _panel(FirstIn<Tessary::Grade::UI::GradePanel>(scene)) {
}

GradePlace* GradeChooser::Choosing() const {
    auto found =
        std::find_if(_places.begin(), _places.end(), [](GradePlace* place) { return place->Choosing(); });
    return found == _places.end() ? nullptr : *found;
}

bool GradeChooser::Answer(float now) {
    GradePlace* place = Choosing();
    if (!place) {
        _answering = nullptr;
        return false;
    }
    // The place already waits but its panel is not showing yet: the bot stands still and the clock
    // has not started.
    if (!_panel || !_panel->GetGameObject().ActiveInHierarchy()) {
        return true;
    }
    if (_answering != place) {
        _answering = place;
        _openedAt = now;
        _step = 0;
    }
    const int variants = static_cast<int>(place->Variants().GradeItems().size());
    // The last two variants are passed over: of three the bot confirms cell 0 + 1, and with one or
    // two the clamp keeps it at cell 0.
    const int free = std::max(0, variants - 2);
    const auto& cells = _panel->Cells();
    if (_step == 0 && now - _openedAt >= STEP_SECONDS) {
        _step = 1;
        // With no variants the index is -1, which turns into a huge unsigned number and fails this
        // check, so nothing is pressed.
        if (static_cast<std::size_t>(variants - 1) < cells.size()) {
            Press(cells[static_cast<std::size_t>(variants - 1)]->SelectButton());
        }
    } else if (_step == 1 && now - _openedAt >= 2 * STEP_SECONDS) {
        // Step 2 waits for the advert to end the choice, step 3 confirms on the next call.
        _step = TryPremium() ? 2 : 3;
    } else if (_step == 3 || (_step == 2 && now - _openedAt >= ADVERT_WAIT_SECONDS)) {
        if (static_cast<std::size_t>(free) < cells.size()) {
            Press(cells[static_cast<std::size_t>(free)]->ConfirmButton());
        }
        // Step 4 presses nothing more, even if the confirm button could not be pressed, until the
        // choice ends or another place asks.
        _step = 4;
    }
    return true;
}

bool GradeChooser::TryPremium() {
    if (_premiumTaken || !_panel->AdsGetButton() || !Press(_panel->AdsGetButton()->Button())) {
        return false;
    }
    // Set only after a press that went through, so an advert that was not ready leaves the chance
    // to a later panel.
    _premiumTaken = true;
    return true;
}

std::string GradeLines(const engine::Scene* scene) {
    if (!scene) {
        return {};
    }
    const std::vector<GradePlace*> places = ComponentsIn<GradePlace>(*scene);
    if (places.empty()) {
        return {};
    }
    // A place paid in full but still waiting for its variant does not count as bought yet.
    const auto bought = std::count_if(places.begin(), places.end(), [](const GradePlace* place) {
        return static_cast<int>(place->Cost()) <= 0 && !place->Choosing();
    });
    std::ostringstream lines;
    lines << "grades bought: " << bought << "\n";
    engine::Container* container = engine::ContainerOf(places.front()->GetGameObject());
    if (const Exp::Experience* experience = container ? container->TryResolve<Exp::Experience>() : nullptr) {
        const int level = experience->CurrentLevel();
        lines << "experience level: " << level
              << (level >= experience->LevelDataOnScene().TopLevel() ? " (MAX)" : "") << "\n";
    }
    return lines.str();
}
