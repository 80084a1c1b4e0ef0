/*
 * Runs a quest step from start to completion and keeps its progress in a saved record.
 * `StartTutorPart` either opens the step or passes straight to `CompletePart`, which starts the
 * next steps, so a run of finished steps unrolls recursively. An open step ends through
 * `Activate`, which stores the result before it hands over to the next steps.
 */
#include "game/progression/quests/BaseTutorialPart.h"

#include "engine/core/Scene.h"
#include "game/foundation/SaveSystem/Saver.h"
#include "game/interface/analytics/Analizer.h"

const std::string& BaseTutorialPart::SavePath() {
    if (_savePath.empty()) {
        _savePath =
            std::to_string(GetGameObject().InstanceId()) + "TutorialPart" + GetGameObject().GetScene().Name();
    }
    return _savePath;
}

void BaseTutorialPart::Awake() {
    PointerTargetOrSelf();
    if (!_hasModel) {
        CreateModel();
    }
}

void BaseTutorialPart::Start() {
    // A start quest begins by itself, and a step saved while in progress resumes. A step already
    // complete skips the start and only passes the chain on.
    if (_isStartQuest || (_model._inProgress && !IsComplite())) {
        StartTutorPart();
    } else if (IsComplite()) {
        CompletePart();
    }
}

void BaseTutorialPart::CreateModel() {
    _hasModel = true;
    if (SaveSystem::Saver::Load(SavePath(), _model)) {
        _complitePart = _model._complitePart;
    }
}

void BaseTutorialPart::StartTutorPart() {
    if (_isStarted) {
        return;
    }
    // Set before any other work, so a repeated start, even from a next step that leads back here,
    // is ignored.
    _isStarted = true;
    OnStarting();
    // This flag comes from the scene data and completes the step without loading its record.
    if (_isComplete) {
        CompletePart();
        return;
    }
    if (!_hasModel) {
        CreateModel();
    }
    if (IsComplite()) {
        CompletePart();
        return;
    }
    GetGameObject().SetActive(true);
    PointToTarget();
    _model._inProgress = true;
    Save();
    StartedEvent(this);
    // Watching begins last, so a condition met at once still finishes the step after
    // `StartedEvent` and the in-progress save.
    StartWatching();
}

void BaseTutorialPart::PointToTarget() {
    engine::Transform& target = PointerTargetOrSelf();
    for (BaseTutorPointer* pointer : _pointers) {
        if (pointer) {
            pointer->PointToTarget(target);
        }
    }
}

void BaseTutorialPart::Activate() {
    if (_isTutorial) {
        SendReport("finish");
    }
    TurnActivatorsOn();
    // `FINISHED` is 1.1, which passes the threshold of 1 in the base `IsComplite`.
    SetComplitePart(FINISHED);
    _model._inProgress = false;
    Save();
    EndPointersWork();
    // The event comes before `CompletePart`, so listeners hear of the finish before the next step
    // starts. The last step of a chain raises none.
    if (!_nextTutorParts.empty()) {
        FinishTutorPartEvent(_nextTutorParts[0] ? _nextTutorParts[0] : this);
    }
    CompletePart();
}

void BaseTutorialPart::CompletePart() {
    TurnActivatorsOn();
    for (BaseTutorialPart* next : _nextTutorParts) {
        if (next) {
            next->StartTutorPart();
        }
    }
    GetGameObject().SetActive(false);
    CompletedEvent(this);
}

void BaseTutorialPart::ActivateWithoutFinish() {
    _model._inProgress = false;
    TurnActivatorsOn();
    Save();
}

void BaseTutorialPart::EndPointersWork() {
    for (BaseTutorPointer* pointer : _pointers) {
        if (pointer) {
            pointer->EndPointToTarget();
        }
    }
}

void BaseTutorialPart::SetComplitePart(float value) {
    if (!_hasModel) {
        CreateModel();
    }
    _model._complitePart = value;
    _complitePart = value;
    // Progress of 0.5 leaves the step in progress, while 1 or more clears the flag, so a reload
    // does not resume it.
    if (IsComplite()) {
        _model._inProgress = false;
    }
    Save();
}

void BaseTutorialPart::Save() {
    // Disabling or destroying an object whose record was never loaded must not overwrite stored
    // progress with defaults.
    if (_hasModel) {
        SaveSystem::Saver::SaveAsync(_model, SavePath());
    }
}

void BaseTutorialPart::SaveResult() {
    SetComplitePart(FINISHED);
    _model._inProgress = false;
    Save();
}

int BaseTutorialPart::GatherReward() {
    _model._rewardGathered = true;
    Save();
    return _reward;
}

engine::Transform& BaseTutorialPart::PointerTargetOrSelf() {
    if (!_pointerTarget) {
        _pointerTarget = &GetTransform();
    }
    return *_pointerTarget;
}

void BaseTutorialPart::SendReport(const char* stage) const {
    if (Analizer* analizer = Analizer::Instance(GetEngine())) {
        analizer->SendTutorial("tutorial", _tutorialStage, stage);
    }
}

void BaseTutorialPart::TurnActivatorsOn() {
    for (engine::GameObject* activator : _acivators) {
        if (activator) {
            activator->SetActive(true);
        }
    }
}
