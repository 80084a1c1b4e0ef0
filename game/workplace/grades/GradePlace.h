#pragma once

#include "engine/core/Event.h"
#include "game/foundation/Camera/BaseCinemachineTransition.h"
#include "game/foundation/Camera/TransitionQueue.h"
#include "game/foundation/CoroutineWrapper/Timer.h"
#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/foundation/Settings/Vibration.h"
#include "game/progression/places/BuildPlace.h"
#include "game/workplace/Grade.h"
#include "game/workplace/grades/GradePanel.h"

#include <memory>
#include <optional>
#include <vector>

namespace Tessary::Grade {

// A build place that, once paid, raises a grade of its block. With several variants the camera
// flies to the block and the shared panel offers them: a preview applies a variant for a look, a
// confirm keeps it; the last variant is premium, also had through an advert. The kept variant is
// pushed into every gradable of the place's context, saved, and applied again on every load.
class GradePlace : public BuildPlace {
  public:
    // The place was paid.
    engine::Event<> GradingEvent;
    // The kept or previewed variant was applied.
    engine::Event<const GradeItem&> GradedEvent;

    void Constructor(UI::GradePanel& panel, const std::vector<IGradable*>& gradables,
                     Camera::TransitionQueue& cameraQueue, Settings::Vibration::Vibration& vibro) {
        _gradePanel = &panel;
        _gradables = gradables;
        _cameraQueue = &cameraQueue;
        _vibro = &vibro;
    }

    const Grade& Variants() const { return _grade; }
    const std::vector<IGradable*>& Gradables() const { return _gradables; }
    bool RewardWatched() const { return _rewardWatched; }
    // Paid, the camera on its way or the panel open, nothing kept yet.
    bool Choosing() const { return _state == State::Flying || _state == State::Choosing; }
    // The variant applied now: the kept one, or the one previewed.
    int ChosenIndex() const { return _chosen; }
    float ModelDelayChangeTime() const { return _modelDelayChangeTime; }

    void Buy() override;
    void OnDestroy() override;
    void SelectedResult(int index);
    void ConfirmResult(int index);
    void BuyPremium();
    void ChangeGrade();
    void TurnOffModels();
    std::optional<FieldFault> Validate() const;

    template <class B> static void Describe(B& t) {
        t.template Base<BuildPlace>();
        t.Field("_grade", &GradePlace::_grade)
            .Field("_allGrades", &GradePlace::_allGrades)
            .Field("_transition", &GradePlace::_transition)
            .Field("_cameraDelayReturnTime", &GradePlace::_cameraDelayReturnTime)
            .Field("_modelDelayChangeTime", &GradePlace::_modelDelayChangeTime)
            .Field("_particleObject", &GradePlace::_particleObject)
            .Inject(&GradePlace::Constructor);
    }

  protected:
    void OnSuccessLoad() override;
    void AnimateBuild() override;

  private:
    enum class State { Unbought, Flying, Choosing, Confirmed };

    void Listen(bool on);
    void OnShotArrived();
    void OnPanelConfirmed(int index);
    void OnPanelSelected(int index);
    bool Keep(int index);
    void ShowModel(int index);
    void PlaceParticle();
    void ChangeExperience(int value);
    int Points(int index) const;
    int LoadedIndex();
    UI::GradePanel& Panel() const;
    Camera::BaseCinemachineTransition& Shot() const;

    Grade _grade;
    std::vector<engine::GameObject*> _allGrades;
    Camera::BaseCinemachineTransition* _transition = nullptr;
    // Kept for the scene files that set it; nothing reads it.
    float _cameraDelayReturnTime = 0.5f;
    float _modelDelayChangeTime = 0.7f;
    engine::GameObject* _particleObject = nullptr;
    UI::GradePanel* _gradePanel = nullptr;
    std::vector<IGradable*> _gradables;
    Camera::TransitionQueue* _cameraQueue = nullptr;
    Settings::Vibration::Vibration* _vibro = nullptr;
    bool _rewardWatched = false;
    State _state = State::Unbought;
    int _chosen = 0;
    std::unique_ptr<CoroutineWrapper::Timer> _changeTimer;
};

} // namespace Tessary::Grade
