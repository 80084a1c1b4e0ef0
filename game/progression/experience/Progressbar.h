#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/interface/StarsSpawner.h"
#include "game/progression/experience/Experience.h"
#include "game/progression/experience/LevelData.h"

#include <optional>

namespace Tessary::Grade::UI {

// The experience bar: the level, the points against the next threshold, and two fills of the
// share of the current level done, refreshed as each star lands. At the top level it reads "MAX",
// full; reaching it reports the win once in a run.
class Progressbar : public engine::Component {
  public:
    static constexpr const char* MAX_TEXT = "MAX";

    void Constructor(::Exp::Experience& exp, Exp::LevelData& levelData) {
        _experience = &exp;
        _levelsData = &levelData;
    }

    // The share of level `level` that `points` make, in [0, 1]; full at the top level.
    static float ShareOf(const Exp::LevelData& levels, int level, int points);

    void Awake() override;
    void Start() override { Refresh(); }
    void OnDestroy() override;
    void Refresh();

    std::optional<FieldFault> Validate() const {
        return FirstEmpty(
            {{"_levelText", _levelText}, {"_expText", _expText}, {"_filledImage", _filledImage}});
    }

    static void Describe(engine::TypeBuilder<Progressbar>& t) {
        t.Field("_levelText", &Progressbar::_levelText)
            .Field("_expText", &Progressbar::_expText)
            .Field("_filledImage", &Progressbar::_filledImage)
            .Field("_additionalFilledImage", &Progressbar::_additionalFilledImage)
            .Field("_starsSpawner", &Progressbar::_starsSpawner)
            .Field("_fillDuration", &Progressbar::_fillDuration)
            .Within(0)
            .Field("_additionalFillDuration", &Progressbar::_additionalFillDuration)
            .Within(0)
            .Inject(&Progressbar::Constructor);
    }

  private:
    void ShowTop();
    void ReportWinOnce();
    static void Fill(engine::Image* image, float share, float duration);

    engine::Text* _levelText = nullptr;
    engine::Text* _expText = nullptr;
    engine::Image* _filledImage = nullptr;
    engine::Image* _additionalFilledImage = nullptr;
    StarsSpawner* _starsSpawner = nullptr;
    float _fillDuration = 0.1f;
    float _additionalFillDuration = 0.1f;
    ::Exp::Experience* _experience = nullptr;
    Exp::LevelData* _levelsData = nullptr;
};

} // namespace Tessary::Grade::UI
