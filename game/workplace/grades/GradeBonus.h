#pragma once

#include "game/progression/bonus/BaseBonusWithButtonActivator.h"

namespace Tessary::Grade {
class GradePlace;
namespace UI {
class GradePanel;
}
} // namespace Tessary::Grade

namespace Tessary::Bonus {

// The advert offer of a grade place's premium variant, on the grade panel's premium button. It is
// offered when its place is paid; a paid-out advert keeps the premium variant.
class GradeBonus final : public BaseBonusWithButtonActivator {
  public:
    void Constructor(Grade::UI::GradePanel& panel);

    Grade::GradePlace* Place() const { return _grade; }

    void Awake() override;
    void OnDestroy() override;
    void Activate() override;
    // A withdrawn offer leaves the shared button looking unavailable, unless another offer has it.
    void Deactivate() override;
    void Finish() override;
    void ForcePrepare();

    template <class B> static void Describe(B& t) {
        t.template Base<BaseBonusWithButtonActivator>();
        t.Field("_grade", &GradeBonus::_grade).Inject(&GradeBonus::Constructor);
    }

  private:
    void StopWaiting();

    Grade::GradePlace* _grade = nullptr;
    Grade::UI::GradePanel* _panel = nullptr;
};

} // namespace Tessary::Bonus
