#include "game/workplace/grades/GradePlace.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/goods/movement/Player.h"

#include <stdexcept>
#include <string>

namespace Tessary::Grade {

void GradePlace::Buy() {
    if (_state != State::Unbought) {
        return;
    }
    _state = State::Flying;
    GradingEvent.Raise();
    SetEnabled(false);
    ChangeExperience(ExpOnBuild());
    SaveModel();
    // The place listens to the shared panel only once its own shot has arrived: a place still
    // waiting in the camera queue must not answer another place's panel.
    Shot().FinishedTargetEvent.Subscribe(this, &GradePlace::OnShotArrived);
    _cameraQueue->AddCamera(Shot());
    if (WithPlayerStop() && GetPlayer()) {
        GetPlayer()->Mover().Disable();
    }
}

void GradePlace::OnShotArrived() {
    Shot().FinishedTargetEvent.Unsubscribe(this, &GradePlace::OnShotArrived);
    if (_state != State::Flying) {
        return;
    }
    if (_grade.GradeItems().size() > 1) {
        AnimateBuild();
    } else {
        ConfirmResult(0);
    }
}

void GradePlace::AnimateBuild() {
    _state = State::Choosing;
    PrepareBuilding();
    FinishBuild();
    Listen(true);
    Panel().TurnOn(_grade.GradeItems());
}

void GradePlace::Listen(bool on) {
    UI::GradePanel& panel = Panel();
    panel.SelectedGradeEvent.Unsubscribe(this, &GradePlace::OnPanelSelected);
    panel.ConfirmedGradeEvent.Unsubscribe(this, &GradePlace::OnPanelConfirmed);
    if (on) {
        panel.SelectedGradeEvent.Subscribe(this, &GradePlace::OnPanelSelected);
        panel.ConfirmedGradeEvent.Subscribe(this, &GradePlace::OnPanelConfirmed);
    }
}

// A panel with more cells than variants offers nothing in the extra ones.
void GradePlace::OnPanelSelected(int index) {
    if (index >= 0 && index < static_cast<int>(_grade.GradeItems().size())) {
        SelectedResult(index);
    }
}

void GradePlace::OnPanelConfirmed(int index) {
    if (index >= 0 && index < static_cast<int>(_grade.GradeItems().size())) {
        Keep(index);
    }
}

void GradePlace::SelectedResult(int index) {
    ChangeExperience(ExpOnBuild() - Points(_chosen));
    _chosen = index;
    ChangeExperience(Points(index) - ExpOnBuild());
    if (_grade.GradeItems().size() > 1) {
        TurnOffModels();
        ShowModel(index);
    }
    FinishBuild();
    ChangeGrade();
}

// Every path to a kept variant raises the panel's confirm, the advert and the single variant too:
// the shot over the block resets on it, so without it the camera stayed on the block and no later
// shot played.
void GradePlace::ConfirmResult(int index) {
    if (Keep(index)) {
        Panel().InvokeConfirm(index);
    }
}

bool GradePlace::Keep(int index) {
    if (!Choosing()) {
        return false;
    }
    _state = State::Confirmed;
    Listen(false);
    SelectedResult(index);
    Panel().TurnOff();
    if (::Exp::Experience* experience = Experience()) {
        experience->ChangeVisualOnValue(Points(index));
    }
    if (GetPlayer()) {
        GetPlayer()->Mover().Enable();
    }
    engine::Component* owner = GetPlayer() ? static_cast<engine::Component*>(GetPlayer()) : this;
    _changeTimer = std::make_unique<CoroutineWrapper::Timer>(
        owner, [this] { ChangeGrade(); }, _modelDelayChangeTime);
    _changeTimer->Start();
    PlaceParticle();
    // Only a kept variant is saved: a preview left open when the game closes is no choice.
    BuyPlaceModel model = Model();
    model._gradeItemIndex = index;
    SetModel(model);
    SaveModel();
    InvokeBuyEvent();
    _vibro->Vibrate();
    return true;
}

void GradePlace::BuyPremium() {
    if (!Choosing()) {
        return;
    }
    _rewardWatched = true;
    ConfirmResult(static_cast<int>(_grade.GradeItems().size()) - 1);
}

void GradePlace::ChangeGrade() {
    const GradeItem& item = _grade.GradeItems().at(static_cast<std::size_t>(_chosen));
    if (GradedEvent.HasHandlers()) {
        GradedEvent.Raise(item);
    }
    for (IGradable* gradable : _gradables) {
        gradable->Grade(item);
    }
}

void GradePlace::TurnOffModels() {
    for (engine::GameObject* model : _allGrades) {
        if (model) {
            model->SetActive(false);
        }
    }
}

void GradePlace::ShowModel(int index) {
    if (engine::GameObject* model = _grade.GradeItems().at(static_cast<std::size_t>(index)).Model()) {
        model->SetActive(true);
        model->GetTransform().SetLocalScale(engine::Vector3::One());
    }
}

void GradePlace::PlaceParticle() {
    engine::VirtualCamera* camera = Shot().Camera();
    engine::Transform* target = camera ? (camera->Follow() ? camera->Follow() : camera->LookAt()) : nullptr;
    if (!_particleObject || !target) {
        return;
    }
    _particleObject->GetTransform().SetParent(target);
    _particleObject->GetTransform().SetLocalPosition(engine::Vector3::Zero());
    _particleObject->SetActive(true);
}

// A bought place shows and applies its kept variant. One with a single variant shows it too: its
// purchase never hid its model.
void GradePlace::OnSuccessLoad() {
    BuildPlace::OnSuccessLoad();
    if (static_cast<int>(Cost()) > 0 || _grade.GradeItems().empty()) {
        return;
    }
    _state = State::Confirmed;
    _chosen = LoadedIndex();
    TurnOffModels();
    ShowModel(_chosen);
    const GradeItem& item = _grade.GradeItems()[static_cast<std::size_t>(_chosen)];
    for (IGradable* gradable : _gradables) {
        gradable->Grade(item);
    }
}

int GradePlace::LoadedIndex() {
    const int index = Model()._gradeItemIndex;
    if (index >= 0 && index < static_cast<int>(_grade.GradeItems().size())) {
        return index;
    }
    GetEngine().GetLog().Warning("grade place '" + GetGameObject().Name() + "' saved variant " +
                                 std::to_string(index) + " of " + std::to_string(_grade.GradeItems().size()) +
                                 "; it loads as variant 0");
    return 0;
}

// A scene ending on the open panel takes back what the previews moved, so the place loads as
// paid with variant 0 and its experience agrees.
void GradePlace::OnDestroy() {
    if (Choosing() && _chosen != 0) {
        ChangeExperience(Points(0) - Points(_chosen));
        _chosen = 0;
    }
    BuildPlace::OnDestroy();
}

void GradePlace::ChangeExperience(int value) {
    if (::Exp::Experience* experience = Experience()) {
        experience->ChangeOnValue(value);
    }
}

std::optional<FieldFault> GradePlace::Validate() const {
    if (!_transition) {
        return FieldFault{"_transition", "is empty: the camera could not show the block"};
    }
    if (_grade.GradeItems().empty()) {
        return FieldFault{"_grade", "has no variant to apply"};
    }
    return std::nullopt;
}

int GradePlace::Points(int index) const {
    return _grade.GradeItems().at(static_cast<std::size_t>(index)).ExperiencePointsCount();
}

UI::GradePanel& GradePlace::Panel() const {
    if (!_gradePanel) {
        throw std::runtime_error("grade place '" + GetGameObject().Name() +
                                 "' was not composed: no grade panel");
    }
    return *_gradePanel;
}

Camera::BaseCinemachineTransition& GradePlace::Shot() const {
    if (!_transition) {
        throw std::runtime_error("field '_transition' of the grade place on '" + GetGameObject().Name() +
                                 "' is empty: the camera could not show the block");
    }
    return *_transition;
}

} // namespace Tessary::Grade
