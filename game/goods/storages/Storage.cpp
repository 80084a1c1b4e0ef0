/*
 * Hands goods from a pile to the carriers in its trigger and keeps the linked fabric producing.
 * Entering carriers are sorted by priority and start the put process; `CheckingAvailability`
 * decides whether an attempt is worthwhile, and `OnSuccess` serves the carriers and then restarts
 * production. Assistants sent here are also kept in a separate list, which splits their loads
 * between them.
 */
#include "game/goods/storages/Storage.h"

#include "game/goods/fabrics/BaseFabric.h"
#include "game/goods/gatherers/AssistantGatherer.h"

#include <algorithm>
#include <cmath>

void Storage::Awake() {
    HandOverStorage::Awake();
    // The working coefficient starts from the configured one, so a value set before this call is
    // lost.
    _currentTakingCoef = _takingCoef;
    _targetedAssistants.clear();
}

void Storage::AddTargetedAssistant(AssistantGatherer& assistant) {
    if (std::find(_targetedAssistants.begin(), _targetedAssistants.end(), &assistant) ==
        _targetedAssistants.end()) {
        _targetedAssistants.push_back(&assistant);
    }
    // Runs even when the assistant was already listed, so its share is refreshed.
    ShareNeededCounts();
}

void Storage::ShareNeededCounts() {
    const int n = static_cast<int>(_targetedAssistants.size());
    for (AssistantGatherer* assistant : _targetedAssistants) {
        // Whole division drops the remainder: a stack of 10 shared by 3 assistants gives 3 each.
        // An empty list never gets here, so `n` is not zero.
        assistant->SetNeededCount(assistant->Stack().MaxSize() / n);
    }
}

void Storage::OnTriggerEnter(engine::Collider& other) {
    auto* gatherer = other.GetComponent<BaseGatherer>();
    if (!gatherer || std::find(_anavailableGatherers.begin(), _anavailableGatherers.end(), gatherer) !=
                         _anavailableGatherers.end()) {
        return;
    }
    // Gone targets are dropped first, because the sort below reads the priority of each one.
    DropGoneTargets();
    AddTarget(*gatherer);
    // Equal priorities keep their order of entry.
    std::stable_sort(
        MutableTargets().begin(), MutableTargets().end(),
        [](const BaseGatherer* a, const BaseGatherer* b) { return a->Priority() > b->Priority(); });
    StartPutProcess();
}

void Storage::OnTriggerExit(engine::Collider& other) {
    auto* gatherer = other.GetComponent<BaseGatherer>();
    if (!gatherer) {
        return;
    }
    RemoveTarget(*gatherer);
    if (Targets().empty()) {
        StopPutProcess();
    }
    auto* assistant = dynamic_cast<AssistantGatherer*>(gatherer);
    auto targeted = std::find(_targetedAssistants.begin(), _targetedAssistants.end(), assistant);
    // The cast gives null for other carriers, hence the check. An assistant leaving while it could
    // still take gives up its share, and the others' shares are worked out again.
    if (assistant && targeted != _targetedAssistants.end() && assistant->IsAvailable(*this, false)) {
        _targetedAssistants.erase(targeted);
        ShareNeededCounts();
    }
}

// A negative priority keeps a carrier listed but unserved; zero is still served.
bool Storage::IsServed(BaseGatherer& gatherer) {
    return gatherer.IsAvailable(*this, false) && gatherer.Priority() >= 0;
}

bool Storage::CheckingAvailability() {
    DropGoneTargets();
    std::vector<BaseGatherer*> targets = Targets();
    if (std::any_of(targets.begin(), targets.end(), [this](BaseGatherer* g) { return IsServed(*g); })) {
        return true;
    }
    // Without a carrier to serve, a fabric that is not ready still lets the attempt through, so
    // that `OnSuccess` can start it.
    return Fabric() && !Fabric()->IsReady();
}

int Storage::TakeBound() const {
    double bound = std::sqrt(static_cast<double>(std::max(Count(), 0))) * _currentTakingCoef;
    // The cast cuts the fraction off: 10 items with a coefficient of 1 give 3. An infinite or
    // undefined product gives 0.
    return std::isfinite(bound) ? static_cast<int>(bound) : 0;
}

void Storage::OnSuccess() {
    DropGoneTargets();
    // Those to be served are picked out before any goods move, so handing over does not disturb
    // the walk through the targets.
    std::vector<BaseGatherer*> served;
    for (BaseGatherer* gatherer : Targets()) {
        if (IsServed(*gatherer)) {
            served.push_back(gatherer);
        }
    }
    for (BaseGatherer* gatherer : served) {
        // The bound is worked out again on each pass and falls with the pile. From 9 items at
        // coefficient 1 it is 3, then 2 at 8 items and still 2 at 7, so the carrier gets two
        // items, not three.
        for (int i = 0; i < TakeBound(); ++i) {
            if (!gatherer->IsAvailable(*this, false)) {
                continue;
            }
            BaseCarriedObject* item = GetObject();
            if (!item) {
                continue;
            }
            if (!gatherer->Gather(*item)) {
                // The carrier refused it: it goes back on the pile it came from.
                PushObject(*item);
                continue;
            }
            GaheringEvent.Raise(*item);
        }
    }
    if (Fabric()) {
        Fabric()->StartProduce();
    }
}
