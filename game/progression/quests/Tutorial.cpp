/*
 * Runs a list of steps as a saved chain. OnEnable listens to the finish event of every listed
 * step, and Start restores the saved position or begins at index 0. From then on each finish of
 * the current step goes through ComplitePart, which starts the next step, records the finished one
 * and saves.
 */
#include "game/progression/quests/Tutorial.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/foundation/SaveSystem/Saver.h"
#include "game/progression/quests/BaseTutorialPart.h"

#include <algorithm>

void Tutorial::OnEnable() {
    for (BaseTutorialPart* part : _tutorialParts) {
        if (part) {
            // A lambda cannot be named again for unsubscribing, so the returned token is kept
            // beside its part for OnDisable.
            std::uint64_t token = part->FinishTutorPartEvent.Subscribe(
                [this, part](BaseTutorialPart* next) { ComplitePart(*part, next); });
            _finishTokens.emplace_back(part, token);
        }
    }
    _partsRewards.clear();
}

void Tutorial::OnDisable() {
    for (auto& entry : _finishTokens) {
        entry.first->FinishTutorPartEvent.Unsubscribe(entry.second);
    }
    _finishTokens.clear();
}

void Tutorial::Start() {
    if (SaveSystem::Saver::Load(GetGameObject().Name(), _model)) {
        _curPart = PartAt(_model._currentPartIndex, "current step");
        for (std::int32_t index : _model._rewardsIndexes.value_or(std::vector<std::int32_t>{})) {
            if (BaseTutorialPart* part = PartAt(index, "finished step")) {
                _partsRewards.push_back(part);
            }
        }
        // A restored step that is already complete is not started again.
        if (_curPart && !_curPart->IsComplite()) {
            _curPart->StartTutorPart();
        }
        return;
    }
    // A new model gets an empty list here, so finished indexes can be appended to it.
    _model._rewardsIndexes.emplace();
    _curPart = PartAt(0, "first step");
    if (_curPart) {
        _curPart->StartTutorPart();
    }
}

void Tutorial::ComplitePart(BaseTutorialPart& finished, BaseTutorialPart* nextPart) {
    // All listed steps are subscribed, so a finish from a step that is not the current one arrives
    // here too and is ignored.
    if (&finished != _curPart) {
        return;
    }
    std::optional<int> nextIndex = IndexOf(nextPart);
    if (!nextIndex) {
        Warn("the step after '" + finished.GetGameObject().Name() + "' is not in the list; the chain ends");
    }
    _prevPart = _curPart;
    _curPart = nextIndex ? nextPart : nullptr;
    // When the chain ends the saved index stays on the finished step. For example, if step 0
    // finishes and names step 1, index 1 is saved with 0 among the finished; if step 1 then names
    // none, the index remains 1.
    if (nextIndex) {
        _model._currentPartIndex = *nextIndex;
    }
    // A step naming itself as the next one also ends the chain instead of restarting.
    if (_curPart && _curPart != _prevPart) {
        _curPart->StartTutorPart();
    } else {
        _curPart = nullptr;
    }
    _partsRewards.push_back(_prevPart);
    if (!_model._rewardsIndexes) {
        _model._rewardsIndexes.emplace();
    }
    _model._rewardsIndexes->push_back(*IndexOf(_prevPart));
    Save();
}

BaseTutorialPart* Tutorial::PartAt(int index, const char* what) const {
    if (index < 0 || index >= static_cast<int>(_tutorialParts.size())) {
        Warn(std::string("the saved ") + what + " index " + std::to_string(index) +
             " is outside the list of " + std::to_string(_tutorialParts.size()) + " steps");
        return nullptr;
    }
    return _tutorialParts[static_cast<std::size_t>(index)];
}

// Null gives nullopt even if the list holds an empty entry, so a missing next step never matches a
// gap in the list.
std::optional<int> Tutorial::IndexOf(const BaseTutorialPart* part) const {
    auto found = std::find(_tutorialParts.begin(), _tutorialParts.end(), part);
    if (!part || found == _tutorialParts.end()) {
        return std::nullopt;
    }
    return static_cast<int>(found - _tutorialParts.begin());
}

void Tutorial::Warn(const std::string& message) const {
    GetEngine().GetLog().Warning("Tutorial '" + GetGameObject().Name() + "': " + message);
}

void Tutorial::Save() {
    SaveSystem::Saver::SaveAsync(_model, GetGameObject().Name());
}
