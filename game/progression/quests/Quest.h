#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "game/foundation/CoroutineWrapper/Timer.h"
#include "game/foundation/SaveSystem/Models.h"
#include "game/foundation/SceneCheck/SceneRules.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class BaseTutorialPart;
class ConsumerGenerator;
class DirectCamera;
class FollowCamera;
class IRewardMenu;
class Player;
class Progressbar;
class QuestPanel;
class RewardSpawner;
class UIMenu;

// A level's quest chain. It resumes at the first open step, flies the camera to each next step
// before starting it, lists finished steps whose reward waits, opens the reward window and pays
// the rewards, keeps the quest panel and bar up to date, points the player at the current step,
// and hands the finished chain to the customer spawner. Only the current step moves the chain: a
// finish raised by any other step is ignored. A current step found complete when it starts (its
// place was paid before its turn) moves the chain too, though it never raises its finish. The chain's record
// is kept under the chain object's name and written when the chain ends.
class Quest : public engine::Component {
  public:
    void Constructor(UIMenu& menu, DirectCamera& directCamera, FollowCamera& followCamera, Player& player);

    const std::vector<BaseTutorialPart*>& TutorialParts() const { return _tutorialParts; }
    BaseTutorialPart* CurPart() const { return _curPart; }
    BaseTutorialPart* PrevPart() const { return _prevPart; }
    ::QuestPanel* QuestPanel() const { return _questPanel; }
    const std::vector<BaseTutorialPart*>& PartsRewards() const { return _partsRewards; }
    const TutorialModel& Model() const { return _model; }
    // The money the rewards gathered in this scene paid.
    int RewardsPaid() const { return _rewardsPaid; }
    // A finished step's reward waits to be gathered.
    bool RewardWaiting() const;
    // Loads the records of the steps that have none yet: a step whose object is still inactive has
    // not loaded its own.
    void LoadPartModels();
    // Complete steps over the steps that count, 0 to 1; 0 when no step counts.
    float Progress() const;
    int CompleteCount() const;
    // The next steps the scene's auto set-up gives `part`: the step after it in the chain; the last
    // step, and a step not in the chain, get the last step.
    std::vector<BaseTutorialPart*> AutoNextParts(const BaseTutorialPart& part) const;

    void GatherReward(float modifier);
    void OpenRewardMenu();
    void CloseRewardMenu();
    void TargetOnQuestPlace();
    void SetupCurrentQuest();

    std::optional<FieldFault> Validate() const;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    template <class B> static void Describe(B& t) {
        t.Field("_tutorialParts", &Quest::_tutorialParts)
            .Field("_tutorialPartsInNotProgress", &Quest::_tutorialPartsInNotProgress)
            .Field("_questPanel", &Quest::_questPanel)
            .Field("_progressbar", &Quest::_progressbar)
            .Field("_rewardMenu", &Quest::_rewardMenu)
            .Field("_rewardSpawner", &Quest::_rewardSpawner)
            .Field("_generator", &Quest::_generator)
            .Method("GatherReward", &Quest::GatherReward)
            .Method("OpenRewardMenu", &Quest::OpenRewardMenu)
            .Method("CloseRewardMenu", &Quest::CloseRewardMenu)
            .Method("TargetOnQuestPlace", &Quest::TargetOnQuestPlace)
            .Method("SetupCurrentQuest", &Quest::SetupCurrentQuest)
            .Inject(&Quest::Constructor);
    }

  protected:
    std::vector<BaseTutorialPart*>& MutableTutorialParts() { return _tutorialParts; }

  private:
    bool Composed() const { return _menu && _directCamera && _followCamera && _player; }
    void Subscribe();
    void OnCameraFinished();
    void Prepare();
    void Walk();
    void ListLeftReward(BaseTutorialPart& part);
    void FinishChainAtResume();
    void StartCurrentPart();
    float StartDelay() const;
    void ComplitePart(BaseTutorialPart& finished, BaseTutorialPart* nextPart);
    void OnPartCompleted(BaseTutorialPart& part);
    void EndChain();
    void UpgradeProgress();
    void SetupQuest(BaseTutorialPart* part);
    void RefreshProgressbar();
    void ShowRewardCount(int count);
    int RewardedCount() const;
    bool AllComplete() const;
    void ShowMenuObject(bool state);
    void After(float seconds, std::function<void()> action);

    ::Player* _player = nullptr;
    DirectCamera* _directCamera = nullptr;
    FollowCamera* _followCamera = nullptr;
    std::vector<BaseTutorialPart*> _tutorialParts;
    std::vector<BaseTutorialPart*> _tutorialPartsInNotProgress;
    ::QuestPanel* _questPanel = nullptr;
    Progressbar* _progressbar = nullptr;
    IRewardMenu* _rewardMenu = nullptr;
    RewardSpawner* _rewardSpawner = nullptr;
    ConsumerGenerator* _generator = nullptr;
    UIMenu* _menu = nullptr;
    BaseTutorialPart* _prevPart = nullptr;
    BaseTutorialPart* _curPart = nullptr;
    TutorialModel _model;
    std::vector<BaseTutorialPart*> _partsRewards;
    bool _enterGame = false;
    int _rewardsPaid = 0;
    std::vector<std::pair<BaseTutorialPart*, std::uint64_t>> _finishTokens;
    std::vector<std::pair<BaseTutorialPart*, std::uint64_t>> _completedTokens;
    std::vector<std::unique_ptr<CoroutineWrapper::Timer>> _timers;
};
