/*
 * Drives a chain of steps from their events. Start subscribes to the steps, loads the chain's
 * record and lets Prepare find the step to resume at. From then on a step's finish or completion
 * leads to ComplitePart, which lists the reward, moves the current step on and either starts the
 * next one, by way of a camera flight if it wants one, or ends the chain. Finished steps wait in
 * one shared reward list until GatherReward pays and empties it. A null current step means that
 * the chain is over.
 */
#include "game/progression/quests/Quest.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/customers/ConsumerGenerator.h"
#include "game/foundation/Camera/DirectCamera.h"
#include "game/foundation/Camera/FollowCamera.h"
#include "game/foundation/SaveSystem/Saver.h"
#include "game/foundation/Utilities/SystemPause.h"
#include "game/goods/movement/Player.h"
#include "game/interface/IRewardMenu.h"
#include "game/interface/Progressbar.h"
#include "game/interface/UIMenu.h"
#include "game/progression/RewardSpawner.h"
#include "game/progression/quests/BaseTutorialPart.h"
#include "game/progression/quests/QuestPanel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

void Quest::Constructor(UIMenu& menu, DirectCamera& directCamera, FollowCamera& followCamera,
                        Player& player) {
    _menu = &menu;
    _directCamera = &directCamera;
    _followCamera = &followCamera;
    _player = &player;
}

// Returns the first fault found. Other methods rely on both rules: they take the last step without
// asking whether there is one, and call through the listed pointers without a null check.
std::optional<FieldFault> Quest::Validate() const {
    if (_tutorialParts.empty()) {
        return FieldFault{"_tutorialParts", "is empty: a chain needs at least one step"};
    }
    if (std::find(_tutorialParts.begin(), _tutorialParts.end(), nullptr) != _tutorialParts.end()) {
        return FieldFault{"_tutorialParts", "lists an empty step"};
    }
    return std::nullopt;
}

void Quest::Awake() {
    if (auto fault = Validate()) {
        ThrowFieldFault(*this, *fault);
    }
    if (!Composed()) {
        throw std::runtime_error("Quest on '" + GetGameObject().Name() +
                                 "' was not composed: no menu, cameras or player");
    }
}

void Quest::Start() {
    if (!Composed()) {
        return;
    }
    // The handlers go on before Prepare starts a step, so a step that completes at once when
    // started is still heard. The record is loaded before Prepare because Walk reads it.
    Subscribe();
    _directCamera->FinishEvent.Subscribe(this, &Quest::OnCameraFinished);
    SaveSystem::Saver::Load(GetGameObject().Name(), _model);
    Prepare();
}

// Works from the stored tokens, so a chain that never reached Start has nothing to undo. The
// camera is tested for the same reason: it is null if the chain was never composed.
void Quest::OnDestroy() {
    for (auto [part, token] : _finishTokens) {
        part->FinishTutorPartEvent.Unsubscribe(token);
        part->UpgradeProgressEvent.Unsubscribe(this, &Quest::UpgradeProgress);
    }
    _finishTokens.clear();
    for (auto [part, token] : _completedTokens) {
        part->CompletedEvent.Unsubscribe(token);
    }
    _completedTokens.clear();
    if (_directCamera) {
        _directCamera->FinishEvent.Unsubscribe(this, &Quest::OnCameraFinished);
    }
}

float Quest::Progress() const {
    auto counted =
        static_cast<int>(_tutorialParts.size()) - static_cast<int>(_tutorialPartsInNotProgress.size());
    if (counted <= 0) {
        return 0;
    }
    // With five steps, one of them not counted, two complete steps give 2/4 = 0.5. The complete
    // count covers the whole list, so all five done would give 5/4; the clamp holds that at 1.
    return std::clamp(static_cast<float>(CompleteCount()) / static_cast<float>(counted), 0.0f, 1.0f);
}

int Quest::CompleteCount() const {
    return static_cast<int>(std::count_if(_tutorialParts.begin(), _tutorialParts.end(),
                                          [](auto* part) { return part->IsComplite(); }));
}

std::vector<BaseTutorialPart*> Quest::AutoNextParts(const BaseTutorialPart& part) const {
    auto listed = std::find(_tutorialParts.begin(), _tutorialParts.end(), &part);
    // The end test must come first: stepping past the end iterator is not allowed.
    if (listed == _tutorialParts.end() || listed + 1 == _tutorialParts.end()) {
        return {_tutorialParts.back()};
    }
    return {*(listed + 1)};
}

void Quest::Subscribe() {
    for (BaseTutorialPart* part : _tutorialParts) {
        // The finish carries the next step only: the sender is bound here, so that a step that is
        // not the current one cannot move the chain.
        std::uint64_t token = part->FinishTutorPartEvent.Subscribe(
            [this, part](BaseTutorialPart* next) { ComplitePart(*part, next); });
        _finishTokens.emplace_back(part, token);
        _completedTokens.emplace_back(part, part->CompletedEvent.Subscribe(
                                                [this, part](BaseTutorialPart*) { OnPartCompleted(*part); }));
        part->UpgradeProgressEvent.Subscribe(this, &Quest::UpgradeProgress);
    }
}

// Gives back what a camera flight took away: both StartCurrentPart and TargetOnQuestPlace switch
// off the follow camera and the player's mover and close the menu.
void Quest::OnCameraFinished() {
    _followCamera->SetEnabled(true);
    _player->Mover().Enable();
    _menu->Open();
}

void Quest::LoadPartModels() {
    for (BaseTutorialPart* part : _tutorialParts) {
        if (!part->HasModel()) {
            part->CreateModel();
        }
    }
}

void Quest::Prepare() {
    LoadPartModels();
    // A chain already complete skips Walk and lists each reward its records show as not gathered.
    // Otherwise Walk lists the rewards of the steps it passes and sets the current step.
    if (AllComplete()) {
        ShowMenuObject(true);
        _menu->Open();
        for (BaseTutorialPart* part : _tutorialParts) {
            if (part->WithReward() && !part->Model()._rewardGathered) {
                _partsRewards.push_back(part);
            }
        }
    } else {
        Walk();
    }
    // Asked again, because Walk may have saved and activated steps since the first test.
    if (AllComplete()) {
        FinishChainAtResume();
    } else if (_curPart) {
        StartCurrentPart();
        _player->SetNextTarget(&_curPart->GetTransform());
    }
    SetupQuest(_curPart);
    if (_partsRewards.empty()) {
        if (_questPanel) {
            _questPanel->Restart();
        }
    } else {
        ShowRewardCount(static_cast<int>(_partsRewards.size()));
    }
    RefreshProgressbar();
}

void Quest::Walk() {
    for (BaseTutorialPart* part : _tutorialParts) {
        // A step whose condition holds while its record still says it runs was cut off between its
        // condition and its finish: it is finished now, or the chain would wait on it for ever.
        if (part->IsComplite() && part->Model()._inProgress) {
            part->SaveResult();
        }
        // A separate test rather than an else, so a step finished just above can be passed in the
        // same round instead of becoming the current one.
        if (part->IsComplite() && !part->Model()._inProgress) {
            ListLeftReward(*part);
            part->ActivateWithoutFinish();
            if (_generator) {
                _generator->CalibrateSizeOnFinish(*part);
            }
            continue;
        }
        _curPart = part;
        // Stops at a step not yet started. A running step that may be skipped stays current only
        // until a later open one is found: with A complete, B running and skipable and C not
        // started, C becomes current; if everything after B is complete, B stays.
        if (!part->Model()._inProgress || _model._isComplete || !part->Skipable()) {
            return;
        }
    }
}

// A reward counts as gathered if either the step's record or the preference under its object's
// name says so; GatherReward sets that preference. Listing one here also sets the flag that makes
// the next GatherReward turn on the level changer.
void Quest::ListLeftReward(BaseTutorialPart& part) {
    bool gathered =
        part.Model()._rewardGathered || GetEngine().Prefs().GetInt(part.GetGameObject().Name()) != 0;
    if (part.WithReward() && !gathered && part.WithNotification()) {
        _partsRewards.push_back(&part);
        _enterGame = true;
    }
}

void Quest::FinishChainAtResume() {
    if (_questPanel) {
        _questPanel->GetGameObject().SetActive(false);
    }
    if (_generator) {
        _generator->CalibrateSizeOnFinish(*_tutorialParts.back());
        _generator->StartSpawn();
    }
    _curPart = nullptr;
}

void Quest::StartCurrentPart() {
    // The timer below captures this copy, so the delayed start goes to this step even if the
    // current step changes during the wait.
    BaseTutorialPart* part = _curPart;
    if (part->WithoutCameraMove()) {
        // Without a flight there is nothing to wait for: the window for the step just left opens
        // at once, and only if that step pays something.
        if (_prevPart && _prevPart->WithReward() && _prevPart->WithNotification() &&
            _prevPart->Reward() != 0) {
            OpenRewardMenu();
        }
        part->StartTutorPart();
        return;
    }
    ShowMenuObject(false);
    _menu->Close();
    float delay = StartDelay();
    After(delay, [part] { part->StartTutorPart(); });
    // After the chain's end there is no next quest to announce.
    After(delay + _directCamera->LookingDuration(), [this] {
        if (_curPart) {
            OpenRewardMenu();
        }
    });
    _directCamera->AddTarget(&part->GetTransform(), true);
    _followCamera->SetEnabled(false);
    _player->Mover().Disable();
}

// The wait before the step starts, measured from the previous step, or from the player if there is
// none. A distance of 20 at speed 10 is a flight of 2; with 0.5 before moving, the first case
// gives 2 + 2 * 0.5 = 3. When the camera is not ready to be sent, its full time and looking time
// are added instead: with 4 and 1.5 that makes 7.5.
float Quest::StartDelay() const {
    engine::Vector3 from =
        _prevPart ? _prevPart->GetTransform().Position() : _player->GetTransform().Position();
    float distance = (_curPart->GetTransform().Position() - from).Magnitude();
    // A rig that cannot move flies nowhere: the flight part of the wait is left out.
    float flight = _directCamera->Speed() > 0 ? distance / _directCamera->Speed() : 0;
    if (!_prevPart || _prevPart->WithoutCameraMove() || _directCamera->ReadyForSend()) {
        return flight + 2 * _directCamera->BeforeMovingDuration();
    }
    return flight + _directCamera->FullTime() + _directCamera->LookingDuration();
}

// Moves the chain from the current step to the next. A next step equal to the finished one is the
// sign for the end of the chain.
void Quest::ComplitePart(BaseTutorialPart& finished, BaseTutorialPart* nextPart) {
    if (&finished != _curPart || !nextPart) {
        return;
    }
    ShowMenuObject(true);
    _player->SetNextTarget(&nextPart->GetTransform());
    _curPart->SetEnabled(false);
    if (_curPart->WithNotification()) {
        // Steps without a reward are listed too if they notify, so the code that sums or pays must
        // filter by WithReward, as RewardedCount does.
        _partsRewards.push_back(_curPart);
        ShowRewardCount(RewardedCount());
    }
    if (_curPart->WithReward() && _curPart->WithNotification()) {
        SetupQuest(nextPart);
    }
    _prevPart = _curPart;
    _curPart = nextPart;
    if (_curPart == _prevPart) {
        EndChain();
    } else if (_curPart->IsStarted() && _curPart->IsComplite() && !_curPart->NextTutorParts().empty()) {
        // It completed while the chain was still leaving the step before (both places were paid
        // ahead of their turn), so its own completion came when it was not current yet.
        BaseTutorialPart* after = _curPart->NextTutorParts()[0];
        // An empty next entry is replaced by the step itself, which ends the chain in the inner
        // call. That call also refreshes the bar, so this one returns without doing it.
        ComplitePart(*_curPart, after ? after : _curPart);
        return;
    } else {
        StartCurrentPart();
    }
    RefreshProgressbar();
}

// A finish raises its own event before it completes the step, so by now the chain has moved on
// from a step that finished; one that is still current was complete before it could finish.
void Quest::OnPartCompleted(BaseTutorialPart& part) {
    const auto& next = part.NextTutorParts();
    if (&part != _curPart || !part.IsComplite() || next.empty()) {
        return;
    }
    // As in ComplitePart, an empty next entry becomes the step itself and so ends the chain. A
    // step with no next list at all was turned away above and stays current.
    ComplitePart(part, next[0] ? next[0] : &part);
}

void Quest::EndChain() {
    // Set before saving, or the written record would still show an open chain.
    _model._isComplete = true;
    SaveSystem::Saver::SaveAsync(_model, GetGameObject().Name());
    _curPart = nullptr;
    _player->SetNextTarget(&_player->GetTransform());
}

// Runs for the progress event of any step but always shows the current one, so progress made ahead
// of its turn does not replace the text on the panel.
void Quest::UpgradeProgress() {
    if (_curPart && _curPart->WithReward() && _questPanel) {
        _questPanel->SetText(_curPart->GetProgressText());
        _questPanel->SetQuestImage(_curPart->QuestIcon());
    }
}

void Quest::OpenRewardMenu() {
    // Comes before the early returns, since StartCurrentPart hides the menu object for the flight
    // and it must come back even when no reward is due.
    ShowMenuObject(true);
    if (_partsRewards.empty() || !_rewardMenu) {
        return;
    }
    int sum = 0;
    for (BaseTutorialPart* part : _partsRewards) {
        if (part->WithReward()) {
            sum += part->Reward();
        }
    }
    if (sum <= 0) {
        return;
    }
    // The window looks both ways: the description is that of the step now current, the icon that
    // of the step before it. Rewards of 50 and 25 show as "+75".
    _rewardMenu->OpenGatherRewardMenu(_curPart ? _curPart->QuestDescription() : std::string(),
                                      "+" + std::to_string(sum),
                                      _prevPart ? _prevPart->QuestIcon() : std::string());
}

// Pays the whole list in one go: rewards of 10 and 15 with a modifier of 2 spawn 50. The modifier
// applies to the sum, so rounding happens once and not per step.
void Quest::GatherReward(float modifier) {
    float total = 0;
    for (BaseTutorialPart* part : _partsRewards) {
        if (part->WithReward()) {
            total += static_cast<float>(part->GatherReward());
            // ListLeftReward reads this mark at the next load, so the reward is not listed again.
            GetEngine().Prefs().SetInt(part->GetGameObject().Name(), 1);
        }
    }
    // Halves go to the even neighbour: 52.5 pays 52.
    auto amount = static_cast<int>(std::nearbyint(total * modifier));
    if (_rewardSpawner && amount > 0) {
        _rewardSpawner->SpawnReward(amount, 1);
        _rewardsPaid += amount;
    }
    _partsRewards.clear();
    if (_questPanel) {
        _questPanel->Restart();
    }
    // Must follow Restart: if the current step is already complete with a reward, this brings the
    // complete button back.
    SetupQuest(_curPart);
    _menu->Open();
    if (_enterGame) {
        _menu->TurnLevelChanger(true);
        _enterGame = false;
    }
}

bool Quest::RewardWaiting() const {
    return RewardedCount() > 0;
}

void Quest::CloseRewardMenu() {
    SystemPause::Restart(GetEngine());
}

// Shows the current step's place again with the same flight as StartCurrentPart, but starts no
// step and opens no reward window.
void Quest::TargetOnQuestPlace() {
    if (!_curPart) {
        return;
    }
    _directCamera->AddTarget(&_curPart->GetTransform(), true);
    _followCamera->SetEnabled(false);
    _player->Mover().Disable();
    _menu->Close();
}

void Quest::SetupCurrentQuest() {
    SetupQuest(_curPart);
}

void Quest::SetupQuest(BaseTutorialPart* part) {
    if (!_questPanel) {
        return;
    }
    if (!part) {
        _questPanel->GetGameObject().SetActive(false);
        return;
    }
    // A complete step with a reward to announce gets the complete button; an open one only has its
    // text and icon set.
    if (part->IsComplite() && part->WithReward() && part->WithNotification()) {
        _questPanel->SetQuestImage(part->QuestIcon());
        _questPanel->SetText(part->GetProgressText());
        ShowRewardCount(static_cast<int>(_partsRewards.size()));
        _questPanel->Complete();
        return;
    }
    _prevPart = _curPart;
    if (part->WithReward()) {
        _questPanel->SetText(part->GetProgressText());
        _questPanel->SetQuestImage(part->QuestIcon());
    }
}

void Quest::RefreshProgressbar() {
    if (_progressbar) {
        // The bar leaves out uncounted steps while the text counts against the full list: with
        // five steps, one uncounted and two complete, the bar stands at 0.5 and the text reads
        // "2/5".
        _progressbar->SetProgress(Progress());
        _progressbar->SetProgressText(std::to_string(CompleteCount()) + "/" +
                                      std::to_string(_tutorialParts.size()));
    }
}

void Quest::ShowRewardCount(int count) {
    if (_questPanel) {
        _questPanel->SetCompletedQuestsCout(std::to_string(count));
    }
}

int Quest::RewardedCount() const {
    return static_cast<int>(std::count_if(_partsRewards.begin(), _partsRewards.end(),
                                          [](auto* part) { return part->WithReward(); }));
}

// True for an empty list as well, which Validate rules out.
bool Quest::AllComplete() const {
    return std::all_of(_tutorialParts.begin(), _tutorialParts.end(),
                       [](auto* part) { return part->IsComplite(); });
}

void Quest::ShowMenuObject(bool state) {
    _menu->GetGameObject().SetActive(state);
}

// The list keeps each timer alive after this returns; a local one would be destroyed before its
// wait is over. Holding it by unique_ptr keeps its address the same when the list grows.
void Quest::After(float seconds, std::function<void()> action) {
    auto& timer =
        _timers.emplace_back(std::make_unique<CoroutineWrapper::Timer>(this, std::move(action), seconds));
    timer->Start();
}
