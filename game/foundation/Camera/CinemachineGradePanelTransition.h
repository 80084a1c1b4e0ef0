#pragma once

#include "game/foundation/Camera/BaseCinemachineTransition.h"
#include "game/workplace/grades/GradePanel.h"

namespace Tessary::Camera {

// A shot over a grade place that holds until the grade panel confirms a choice.
class CinemachineGradePanelTransition : public BaseCinemachineTransition {
  public:
    void Constructor(Grade::UI::GradePanel& panel) { _gradePanel = &panel; }
    void Transit() override;
    void OnDestroy() override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseCinemachineTransition>();
        t.Inject(&CinemachineGradePanelTransition::Constructor);
    }

  private:
    void OnConfirmed(int);
    Grade::UI::GradePanel& Panel() const;

    Grade::UI::GradePanel* _gradePanel = nullptr;
};

} // namespace Tessary::Camera
