/*
 * Drives the bubble over a customer, where the order panel, the paying sign and the smile exclude
 * each other: each switch goes through ShowOnly(). The base view puts the first incomplete order
 * line in slot 0, while the car view gives the lines a slot each. Constructor() supplies the
 * camera transform that LateUpdate() needs, and Awake() the timer that ends the smile.
 */
#include "game/interface/ConsumerGathererView.h"

#include "game/customers/Order.h"

#include <algorithm>

namespace {

// Returns null for an empty list or when each line is complete; the entries themselves must not be
// null.
Order* FirstOpen(const std::vector<Order*>& orders) {
    auto open =
        std::find_if(orders.begin(), orders.end(), [](const Order* line) { return !line->IsComplete(); });
    return open == orders.end() ? nullptr : *open;
}

} // namespace

void ConsumerGathererView::Constructor(engine::Camera& camera) {
    _target = &camera.GetTransform();
}

void ConsumerGathererView::Awake() {
    _smileTimer = std::make_unique<CoroutineWrapper::Timer>(
        this, [this] { _smilePanel->SetActive(false); }, _timeToDisableSmile);
}

void ConsumerGathererView::LateUpdate() {
    // Copying the camera's rotation, rather than turning toward its position, is what keeps the
    // bubble parallel to the screen. Doing it in LateUpdate() picks up movement made in this
    // frame's updates.
    GetTransform().SetRotation(_target->Rotation());
}

void ConsumerGathererView::TurnPanels(bool state, const std::vector<Order*>& orders) {
    // Hiding and having no open line both end up as null here, so they share one path below.
    Order* open = state ? FirstOpen(orders) : nullptr;
    TurnBubble(open != nullptr);
    if (open) {
        _panels[0]->Show(*open);
    } else {
        OrderPanel::TurnAll(_panels, false);
    }
}

void ConsumerGathererView::UpdatePanels(const std::vector<Order*>& orders) {
    if (Order* open = FirstOpen(orders)) {
        _panels[0]->SetText(open->ToString());
    }
}

void ConsumerGathererView::TurnPanel() {
    OrderPanel::TurnAll(_panels, false);
    _panels[0]->Turn(true);
}

void ConsumerGathererView::TurnCash() {
    ShowOnly(_cashPanel);
}

void ConsumerGathererView::TurnSmile() {
    ShowOnly(_smilePanel);
    if (!_smileTimer->IsAlive()) {
        _smileTimer->Start();
    }
}

void ConsumerGathererView::TurnBubble(bool state) {
    // Null matches none of the panels, so it hides all three.
    ShowOnly(state ? _questsPanel : nullptr);
}

void ConsumerGathererView::ShowOnly(const engine::GameObject* shown) {
    for (engine::GameObject* panel : {_questsPanel, _cashPanel, _smilePanel}) {
        panel->SetActive(panel == shown);
    }
}

std::optional<FieldFault> ConsumerGathererView::Validate() const {
    const std::pair<const char*, const engine::GameObject*> panels[] = {
        {"_questsPanel", _questsPanel}, {"_cashPanel", _cashPanel}, {"_smilePanel", _smilePanel}};
    for (auto [field, panel] : panels) {
        if (!panel) {
            return FieldFault{field, "is empty"};
        }
    }
    // Slot 0 is indexed without a size check elsewhere, so an empty list is reported before the
    // slots are checked.
    if (_panels.empty()) {
        return FieldFault{"_panels", "has no slot: the bubble shows its order in slot 0"};
    }
    return OrderPanel::ValidateSlots(_panels);
}

void CarConsumerGathererView::TurnPanels(bool state, const std::vector<Order*>& orders) {
    TurnBubble(state);
    if (!state) {
        OrderPanel::TurnAll(Panels(), false);
        return;
    }
    // Bounds the loop to the lines that have a slot: five lines over three slots show the first
    // three.
    std::size_t shown = OrderPanel::Fitting(Panels(), orders.size(), *this, _reportedTooFewSlots);
    for (std::size_t i = 0; i < shown; ++i) {
        Panels()[i]->Show(*orders[i]);
    }
}
