#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
} // namespace engine
namespace Tessary::Grade {
class GradePlace;
namespace UI {
class GradePanel;
}
} // namespace Tessary::Grade

// The player bot's answer to the grade panel: it looks at a dearer variant first, takes the premium
// one by its advert once in the level when an advert is ready, and otherwise keeps the best variant
// that costs no advert, a moment apart each, as a person would.
class GradeChooser {
  public:
    static constexpr float STEP_SECONDS = 0.6f;
    // An advert that has not paid out by then is given up: the free variant is kept.
    static constexpr float ADVERT_WAIT_SECONDS = 8;

    explicit GradeChooser(engine::Scene& scene);

    // Answers the open panel, if any; true while a grade place waits for its choice, when the bot
    // should stand still. Call every frame with the game time.
    bool Answer(float now);

  private:
    Tessary::Grade::GradePlace* Choosing() const;
    bool TryPremium();

    std::vector<Tessary::Grade::GradePlace*> _places;
    Tessary::Grade::UI::GradePanel* _panel = nullptr;
    const Tessary::Grade::GradePlace* _answering = nullptr;
    float _openedAt = 0;
    int _step = 0;
    bool _premiumTaken = false;
};

// "grades bought: N" and "experience level: L", marked "(MAX)" at the table's top, for a level with
// grade places; nothing otherwise.
std::string GradeLines(const engine::Scene* scene);
