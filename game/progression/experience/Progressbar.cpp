/*
 * Redraws the level, the points and the fills from the experience at start and whenever the stars
 * spawner signals a finished flight. Below the top level, Refresh turns the points into a share
 * and animates both fills towards it. At the top, ShowTop sets them full at once and passes the
 * win to a report guarded by an engine-wide flag.
 */
#include "game/progression/experience/Progressbar.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/interface/StarsSpawner.h"
#include "game/interface/analytics/Analizer.h"
#include "game/progression/experience/Experience.h"
#include "game/progression/experience/LevelData.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace Tessary::Grade::UI {

namespace {

// Whether this run has reported the win, kept with the engine: a bar refreshes at every star.
struct WinReport : public engine::EngineModule {
    explicit WinReport(engine::Engine&) {}
    bool sent = false;
};

int ThresholdAt(const Exp::LevelData& levels, int index) {
    return levels.ExpOnLevel()[static_cast<std::size_t>(index)];
}

} // namespace

// With thresholds 10 and 30, level 0 runs from 0 to 10 and level 1 from 10 to 30, so 15 points at
// level 1 give 5 / 20 = 0.25. Level 2 is the top and gives 1.
float Progressbar::ShareOf(const Exp::LevelData& levels, int level, int points) {
    if (level >= levels.TopLevel()) {
        return 1;
    }
    const int to = ThresholdAt(levels, std::max(level, 0));
    const int from = level >= 1 ? ThresholdAt(levels, level - 1) : 0;
    // Thresholds that do not rise would make the division below divide by zero or turn negative.
    if (to <= from) {
        return 0;
    }
    const float share = static_cast<float>(points - from) / static_cast<float>(to - from);
    // Points outside the level's own range still give a valid fill.
    return std::clamp(share, 0.0f, 1.0f);
}

void Progressbar::Awake() {
    if (_starsSpawner) {
        _starsSpawner->FinishedFlyEvent.Subscribe(this, &Progressbar::Refresh);
    }
}

void Progressbar::OnDestroy() {
    if (_starsSpawner) {
        _starsSpawner->FinishedFlyEvent.Unsubscribe(this, &Progressbar::Refresh);
    }
    if (Analizer* analizer = Analizer::Instance(GetEngine())) {
        analizer->LevelMetricaFinish("game_closed", 1, GetGameObject().GetScene().Name());
    }
}

void Progressbar::Refresh() {
    // A scene composed without experience has nothing to show.
    if (!_experience || !_levelsData) {
        return;
    }
    const int level = _experience->CurrentLevel();
    _levelText->SetText(std::to_string(level));
    // Leaving here also protects the lookup below: the top level has no next threshold, and its
    // index would be past the end of the list.
    if (level >= _levelsData->TopLevel()) {
        ShowTop();
        return;
    }
    const int points = _experience->CurrentValue();
    _expText->SetText(std::to_string(points) + "/" +
                      std::to_string(ThresholdAt(*_levelsData, std::max(level, 0))));
    const float share = ShareOf(*_levelsData, level, points);
    Fill(_filledImage, share, _fillDuration);
    Fill(_additionalFilledImage, share, _additionalFillDuration);
}

void Progressbar::ShowTop() {
    ReportWinOnce();
    _expText->SetText(MAX_TEXT);
    _filledImage->SetFillAmount(1);
    if (_additionalFilledImage) {
        _additionalFilledImage->SetFillAmount(1);
    }
}

void Progressbar::ReportWinOnce() {
    WinReport& report = GetEngine().Module<WinReport>();
    if (report.sent) {
        return;
    }
    // Set before the analytics are looked up, so a run without them does not try again.
    report.sent = true;
    if (Analizer* analizer = Analizer::Instance(GetEngine())) {
        analizer->LevelMetricaFinish("win", 1, GetGameObject().GetScene().Name());
    }
}

// The additional image is optional, so null is simply skipped.
void Progressbar::Fill(engine::Image* image, float share, float duration) {
    if (image) {
        image->DOFillAmount(share, duration);
    }
}

} // namespace Tessary::Grade::UI
