#include "game/progression/quests/WaitTutorialPart.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "game/customers/Consumer.h"
#include "game/goods/movement/Player.h"

void WaitTutorialPart::Awake() {
    BaseTutorialPart::Awake();
    if (_followCamera) {
        _standartFollowCameraSpeed = _followCamera->CameraSpeed();
    }
    ChooseSpawnPoint();
    _startTimer = std::make_unique<CoroutineWrapper::Timer>(
        this, [this] { FollowFirstCustomer(); }, _waitTimeBeforeTargetOnConsumer);
}

// The chain passes a step done earlier without waking its object: the spawner still needs the
// point it uses after the step.
void WaitTutorialPart::ActivateWithoutFinish() {
    BaseTutorialPart::ActivateWithoutFinish();
    ChooseSpawnPoint();
}

void WaitTutorialPart::ChooseSpawnPoint() {
    if (_consumerGenerator) {
        _consumerGenerator->SetStartPos(IsComplite() ? _spawnPointAfterComplete : _spawnPointBeforeComplete);
    }
}

void WaitTutorialPart::StartWatching() {
    Player()->Mover().Disable();
    _startTimer->Start();
    _directCamera->Clear();
}

// With no customer yet the camera stays on the player; the step still waits for the first one
// served.
void WaitTutorialPart::FollowFirstCustomer() {
    BaseConsumerGenerator* spawner = _orderLoader->ConsumerGenerator();
    if (spawner && !spawner->Consumers().empty()) {
        _followCamera->ChangeTarget(&spawner->Consumers().front()->GetTransform());
    }
    _followCamera->ChangeSpeed(_followCameraSpeed);
    _followCamera->SetEnabled(true);
    _orderLoader->StartQuestEvent.Subscribe(this, &WaitTutorialPart::OnServing);
}

void WaitTutorialPart::OnServing() {
    _orderLoader->StartQuestEvent.Unsubscribe(this, &WaitTutorialPart::OnServing);
    Activate();
    _followCamera->ChangeTarget(&Player()->GetTransform());
    // The step's object is switched off by now; a tween still runs on it.
    GetEngine()
        .Tweens()
        .CreateSequence(GetGameObject())
        .AppendInterval(_waitTimeAfterStartQuest)
        .AppendCallback([this] { GiveBackControl(); });
}

void WaitTutorialPart::GiveBackControl() {
    _followCamera->ChangeSpeed(_standartFollowCameraSpeed);
    Player()->Mover().Enable();
    ChooseSpawnPoint();
}
