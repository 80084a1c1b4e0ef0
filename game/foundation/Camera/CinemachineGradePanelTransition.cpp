#include "game/foundation/Camera/CinemachineGradePanelTransition.h"

#include "engine/core/GameObject.h"

#include <stdexcept>

namespace Tessary::Camera {

void CinemachineGradePanelTransition::Transit() {
    Grade::UI::GradePanel& panel = Panel();
    BaseCinemachineTransition::Transit();
    // A second transit before the confirm still resets the shot once.
    panel.ConfirmedGradeEvent.Unsubscribe(this, &CinemachineGradePanelTransition::OnConfirmed);
    panel.ConfirmedGradeEvent.Subscribe(this, &CinemachineGradePanelTransition::OnConfirmed);
}

// The panel may outlive this shot; its confirm must not reach a destroyed one.
void CinemachineGradePanelTransition::OnDestroy() {
    if (_gradePanel) {
        _gradePanel->ConfirmedGradeEvent.Unsubscribe(this, &CinemachineGradePanelTransition::OnConfirmed);
    }
}

void CinemachineGradePanelTransition::OnConfirmed(int) {
    _gradePanel->ConfirmedGradeEvent.Unsubscribe(this, &CinemachineGradePanelTransition::OnConfirmed);
    ResetCamera();
}

Grade::UI::GradePanel& CinemachineGradePanelTransition::Panel() const {
    if (!_gradePanel) {
        throw std::runtime_error("grade panel shot on '" + GetGameObject().Name() +
                                 "' was not composed: no grade panel");
    }
    return *_gradePanel;
}

} // namespace Tessary::Camera
