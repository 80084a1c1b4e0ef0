#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/foundation/SaveSystem/Models.h"
#include "game/progression/pointers/BaseTutorPointer.h"

#include <string>
#include <vector>

class Player;

// One task of a level's quest chain. A step keeps its progress in its own record, keyed by its
// object's stable id and its scene; the key is made when first needed, so a step whose object is
// still inactive gets its record only when something asks for it. Started, the step shows its
// object and its pointers; finished (`Activate`), it switches its activators on, reports the step
// after it to the chain and starts its next steps. A step already complete when started skips the
// show and only starts its next steps, so the chain unrolls itself up to the first open step.
class BaseTutorialPart : public engine::Component {
  public:
    // The progress a finished step stores.
    static constexpr float FINISHED = 1.1f;

    engine::Event<BaseTutorialPart*> StartedEvent;
    engine::Event<> UpgradeProgressEvent;
    // Raised by the finish with the first next step, or with this step when that entry is empty.
    engine::Event<BaseTutorialPart*> FinishTutorPartEvent;
    engine::Event<BaseTutorialPart*> CompletedEvent;

    void Constructor(Player& player) { _player = &player; }

    const std::string& QuestDescription() const { return _questDescription; }
    const std::string& QuestIcon() const { return _qiestIcon; }
    bool WithReward() const { return _withReward; }
    bool WithNotification() const { return _withNotification; }
    bool WithoutCameraMove() const { return _withoutCameraMove; }
    bool IsTutorial() const { return _isTutorial; }
    const std::string& TutorialStage() const { return _tutorialStage; }
    bool Skipable() const { return _skipable; }
    bool AutoSetUp() const { return _autoSetUp; }
    int Reward() const { return _reward; }
    bool IsStarted() const { return _isStarted; }
    ::Player* Player() const { return _player; }
    engine::Transform* PointerTarget() const { return _pointerTarget; }
    void SetPointerTarget(engine::Transform* target) { _pointerTarget = target; }
    const std::vector<BaseTutorialPart*>& NextTutorParts() const { return _nextTutorParts; }
    const std::vector<BaseTutorPointer*>& Pointers() const { return _pointers; }
    // True once the record was loaded or made.
    bool HasModel() const { return _hasModel; }
    const TutorialPartModel& Model() const { return _model; }
    const std::string& SavePath();

    virtual bool IsComplite() const { return GetProgress() >= 1; }
    virtual float GetProgress() const { return _complitePart; }
    virtual std::string GetProgressText() const { return _questDescription; }
    // Ignored once started. The kinds attach their watchers in `StartWatching`.
    void StartTutorPart();
    // The finish: the kinds call it when their condition is met.
    virtual void Activate();
    // Restores a finished step's effects when the chain resumes past it.
    virtual void ActivateWithoutFinish();
    virtual void PointToTarget();

    void CreateModel();
    void CompletePart();
    void EndPointersWork();
    void OnUpgradeProgress() { UpgradeProgressEvent(); }
    void SetComplitePart(float value);
    void Save();
    void SaveResult();
    // Marks the reward paid and returns it.
    int GatherReward();

    void Awake() override;
    void Start() override;
    void OnDisable() override { Save(); }
    void OnDestroy() override { Save(); }

    template <class B> static void Describe(B& t) {
        t.Field("_isStartQuest", &BaseTutorialPart::_isStartQuest)
            .Field("_autoSetUp", &BaseTutorialPart::_autoSetUp)
            .Field("_pointerTarget", &BaseTutorialPart::_pointerTarget)
            .Field("_nextTutorParts", &BaseTutorialPart::_nextTutorParts)
            .Field("_acivators", &BaseTutorialPart::_acivators)
            .Field("_pointers", &BaseTutorialPart::_pointers)
            .Field("_questDescription", &BaseTutorialPart::_questDescription)
            .Field("_qiestIcon", &BaseTutorialPart::_qiestIcon)
            .Field("_withReward", &BaseTutorialPart::_withReward)
            .Field("_withNotification", &BaseTutorialPart::_withNotification)
            .Field("_isComplete", &BaseTutorialPart::_isComplete)
            .Field("_isTutorial", &BaseTutorialPart::_isTutorial)
            .Field("_tutorialStage", &BaseTutorialPart::_tutorialStage)
            .Field("_skipable", &BaseTutorialPart::_skipable)
            .Field("_reward", &BaseTutorialPart::_reward)
            .Field("_withoutCameraMove", &BaseTutorialPart::_withoutCameraMove)
            .Inject(&BaseTutorialPart::Constructor);
    }

  protected:
    BaseTutorialPart() = default;

    // Runs at a start that is not ignored, before the step knows whether it is complete.
    virtual void OnStarting() {}
    // Runs once, after the base start found the step open.
    virtual void StartWatching() {}
    void SendStartReport() const { SendReport("start"); }
    bool InProgress() const { return _model._inProgress; }
    engine::Transform& PointerTargetOrSelf();

  private:
    void SendReport(const char* stage) const;
    void TurnActivatorsOn();

    bool _isStartQuest = false;
    bool _autoSetUp = true;
    engine::Transform* _pointerTarget = nullptr;
    std::vector<BaseTutorialPart*> _nextTutorParts;
    std::vector<engine::GameObject*> _acivators;
    std::vector<BaseTutorPointer*> _pointers;
    std::string _questDescription;
    std::string _qiestIcon;
    bool _withReward = false;
    bool _withNotification = true;
    bool _isComplete = false;
    bool _isTutorial = false;
    std::string _tutorialStage;
    bool _skipable = false;
    int _reward = 0;
    bool _withoutCameraMove = false;
    float _complitePart = 0;
    std::string _savePath;
    ::Player* _player = nullptr;
    TutorialPartModel _model;
    bool _hasModel = false;
    bool _isStarted = false;
};
