/*
 * Decides when the star prompt opens and records what the player answers, using stored preferences
 * for what must outlast a run and member flags for the rest. Awake, the completed quest step and a
 * repeating timer all lead to TryTurn, which either opens the prompt or switches this object off
 * and arms the next check. While the prompt is open, ShowRateValue stores the picked score and
 * swaps the answer buttons, and RateLess later reads that score back. The answers pass through
 * TakeFirstAnswer, so one component reports at most one of them.
 */
#include "game/interface/RateUs.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/UtcTime.h"
#include "engine/services/UrlOpener.h"
#include "game/goods/movement/Player.h"
#include "game/interface/analytics/MobileAnalytics.h"
#include "game/progression/quests/BaseTutorialPart.h"

namespace {

constexpr int MAX_STARS = 5;

} // namespace

void RateUs::Awake() {
    if (_part) {
        _part->CompletedEvent.Subscribe(this, &RateUs::TryTurnAfter);
    }
    TryTurn();
}

void RateUs::RateUsEnable() {
    if (_rateUsObj) {
        _rateUsObj->SetActive(true);
    }
}

// The step's completion opens the first prompt; later ones come from the checks.
void RateUs::TryTurnAfter(BaseTutorialPart*) {
    // Before any answer was ever given, TryTurn below returns early and leaves the prompt opened
    // here on screen; afterwards this block is skipped and TryTurn decides by time.
    engine::Preferences& prefs = GetEngine().Prefs();
    if (prefs.GetInt(FIRST_START_KEY) == 0 && prefs.GetInt(IS_RATED_KEY) == 0 && !_isTapped) {
        RateUsEnable();
    }
    TryTurn();
}

void RateUs::TryTurn() {
    // CanShowRateUS has to be evaluated first, because the TimeCheck inside it is what sets
    // _isChecked. Clearing the flag lets each passed check open the prompt once.
    if (CanShowRateUS() && _isChecked) {
        _isChecked = false;
        GetGameObject().SetActive(true);
        RateUsEnable();
        return;
    }
    // Until the first answer there is no postponement to time, so the object stays as it is and no
    // timer is armed.
    if (GetEngine().Prefs().GetInt(FIRST_START_KEY) == 0) {
        return;
    }
    GetGameObject().SetActive(false);
    if (!_player) {
        return;
    }
    // A check that came from the quest step may find a timer still waiting; stopping it keeps a
    // single chain of checks.
    if (_recheck) {
        _recheck->Stop();
    }
    _endedRecheck = std::move(_recheck);
    // The timer is run on the player, since this object has just been switched off.
    _recheck = std::make_unique<CoroutineWrapper::Timer>(
        _player, [this] { TryTurn(); }, RECHECK_SECONDS);
    _recheck->Start();
}

bool RateUs::CanShowRateUS() {
    const engine::Preferences& prefs = GetEngine().Prefs();
    if (prefs.GetInt(IS_RATED_KEY) != 0) {
        return false;
    }
    return prefs.GetInt(FIRST_START_KEY) == 0 || TimeCheck();
}

// With a stored time of Monday 10:00, the check passes from Tuesday 10:00 on. If the run is still
// too young, nothing is stored, so a later check can pass: at 151 seconds it fails, at 302 it
// succeeds. A clock set back before the stored time fails too.
bool RateUs::TimeCheck() {
    const engine::Time& time = GetEngine().GetTime();
    const auto now = time.WallClock();
    const auto last = engine::ParseUtc(GetEngine().Prefs().GetString(DELAY_TIME_KEY));
    if (!last) {
        StoreNow();
        return false;
    }
    const bool passed = now > *last && now - *last >= std::chrono::minutes(DELAY_MINUTES) &&
                        time.RealtimeSinceStartup() >= MIN_RUN_SECONDS;
    if (passed) {
        _isChecked = true;
        StoreNow();
    }
    return passed;
}

void RateUs::StoreNow() {
    GetEngine().Prefs().SetString(DELAY_TIME_KEY, engine::FormatUtc(GetEngine().GetTime().WallClock()));
}

bool RateUs::TakeFirstAnswer() {
    if (_isTapped) {
        return false;
    }
    _isTapped = true;
    return true;
}

void RateUs::RateUsDisable() {
    if (TakeFirstAnswer()) {
        engine::Preferences& prefs = GetEngine().Prefs();
        // Only the first postponement stores the time here; for later ones TimeCheck already
        // stored it when it let the prompt open.
        if (prefs.GetInt(FIRST_START_KEY) == 0) {
            prefs.SetInt(FIRST_START_KEY, 1);
            StoreNow();
        }
        // Zero stands for a postponement, as real ratings start at one.
        Report(0);
    }
    HidePopup();
}

void RateUs::Rate5() {
    // A second tap during the closing delay must not report again or reopen the store page.
    if (!TakeFirstAnswer()) {
        return;
    }
    engine::Preferences& prefs = GetEngine().Prefs();
    prefs.SetInt(FIRST_START_KEY, 1);
    Report(MAX_STARS);
    prefs.SetInt(IS_RATED_KEY, 1);
    GetEngine().Module<engine::UrlOpener>().OpenUrl(STORE_URL);
    _hideCor.Start();
}

// Reports the stars the player chose, so that a low rating is told apart from a postponement.
void RateUs::RateLess() {
    if (TakeFirstAnswer()) {
        engine::Preferences& prefs = GetEngine().Prefs();
        prefs.SetInt(FIRST_START_KEY, 1);
        Report(prefs.GetInt(SCORE_KEY));
        prefs.SetInt(IS_RATED_KEY, 1);
    }
    HidePopup();
}

engine::Routine RateUs::HideAfterRate() {
    co_await engine::WaitRealSeconds(CLOSE_AFTER_RATE_SECONDS);
    HidePopup();
}

void RateUs::HidePopup() {
    if (_rateUsObj) {
        _rateUsObj->SetActive(false);
    }
}

void RateUs::Report(int rateResult) {
    if (MobileAnalytics* analytics = MobileAnalytics::ActiveInstance(GetEngine())) {
        analytics->RateUs(rateResult);
    }
}

void RateUs::ShowRateValue(int rateValue) {
    engine::Preferences& prefs = GetEngine().Prefs();
    // Picking the stored score again changes nothing, so the particles are not restarted.
    if (rateValue == prefs.GetInt(SCORE_KEY)) {
        return;
    }
    prefs.SetInt(SCORE_KEY, rateValue);
    if (rateValue >= 1 && rateValue < MAX_STARS) {
        SwapAnswerButton(_rateLessButton, _rate5Button);
    } else if (rateValue == MAX_STARS) {
        for (engine::ParticleSystem* particles : _particles) {
            if (particles) {
                // Switching off before on gives an object that is already active a fresh
                // activation.
                particles->GetGameObject().SetActive(false);
                particles->GetGameObject().SetActive(true);
            }
        }
        SwapAnswerButton(_rate5Button, _rateLessButton);
    }
    if (rateValue >= 1 && rateValue <= MAX_STARS) {
        ShowStars(rateValue);
    }
}

void RateUs::SwapAnswerButton(engine::GameObject* shown, engine::GameObject* hidden) {
    // Going from 3 to 4 stars keeps the same button, so nothing is toggled; going to 5 swaps the
    // two.
    if (!shown || shown->ActiveInHierarchy()) {
        return;
    }
    if (hidden) {
        hidden->SetActive(false);
    }
    shown->SetActive(true);
}

// Expects 1 to MAX_STARS. A rating of 3 picks face 2 and lights stars 0 to 2; a missing face
// leaves the current picture.
void RateUs::ShowStars(int rateValue) {
    const auto face = static_cast<std::size_t>(rateValue - 1);
    if (_currentSmileImage && face < _smileImages.size()) {
        _currentSmileImage->SetSprite(_smileImages[face]);
    }
    for (std::size_t i = 0; i < _stars.size(); ++i) {
        if (_stars[i]) {
            _stars[i]->SetColor(static_cast<int>(i) <= rateValue - 1 ? _starEnableColor : _starDisableColor);
        }
    }
}
