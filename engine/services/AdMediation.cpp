/*
 * Plays the course of an ad through delayed notifications. Load, Show and the player's actions
 * change state at once and pass their events to Later, which stores them with a due time; Pump
 * runs the due ones a frame or more later. A shown ad goes from Show to Display and then to
 * Finish, either after the watch time or through CloseShown.
 */
#include "engine/services/AdMediation.h"

namespace engine {

void AdMediation::InitializeSdk() {
    Later(0, [this] {
        _initialized = true;
        OnSdkInitialized.Raise();
    });
}

void AdMediation::Load(AdFormat format, const std::string& unit) {
    const int i = Index(format);
    ++_loadCalls[i];
    // The scripted outcome is taken at the call, so overlapping loads use up the script in call
    // order.
    bool succeeds = true;
    if (!_loadScripts[i].empty()) {
        succeeds = _loadScripts[i].front();
        _loadScripts[i].pop_front();
    }
    Later(LOAD_SECONDS, [this, i, unit, succeeds] {
        // Set before the event, so a handler that asks IsReady gets the new answer. A failed load
        // also clears an ad that was ready.
        _ready[i] = succeeds;
        (succeeds ? Loaded : LoadFailed)[i].Raise(unit);
    });
}

// Readiness is kept per format; the unit plays no part.
bool AdMediation::IsReady(AdFormat format, const std::string&) const {
    return _ready[Index(format)];
}

void AdMediation::Show(AdFormat format, const std::string& unit) {
    const int i = Index(format);
    if (!_ready[i]) {
        return;
    }
    // The ad is used up at the call, even if its display fails later. A second Show before another
    // load does nothing and takes no script.
    _ready[i] = false;
    AdShowScript script;
    if (!_showScripts[i].empty()) {
        script = _showScripts[i].front();
        _showScripts[i].pop_front();
    }
    Later(0, [this, shown = Shown{format, unit, script}] { Display(shown); });
}

void AdMediation::Display(const Shown& shown) {
    const int i = Index(shown.format);
    if (shown.script.displayFails) {
        DisplayFailed[i].Raise(shown.unit);
        return;
    }
    ++_displays[i];
    Displayed[i].Raise(shown.unit);
    if (_watchedByPlayer) {
        _onScreen = shown;
        // The click now comes from ClickShown, so the flag restarts as "not clicked yet".
        _onScreen->script.clicked = false;
        return;
    }
    Later(_watchSeconds, [this, shown] { Finish(shown.format, shown.unit, shown.script); });
}

std::optional<AdFormat> AdMediation::OnScreen() const {
    return _onScreen ? std::optional(_onScreen->format) : std::nullopt;
}

void AdMediation::ClickShown() {
    if (!_onScreen || _onScreen->script.clicked) {
        return;
    }
    _onScreen->script.clicked = true;
    Later(0, [this, shown = *_onScreen] { Clicked[Index(shown.format)].Raise(shown.unit); });
}

void AdMediation::CloseShown(bool atTheEnd) {
    if (!_onScreen) {
        return;
    }
    Shown shown = *_onScreen;
    _onScreen.reset();
    // ClickShown has already queued its own event; leaving the flag set would make Finish raise
    // Clicked twice.
    shown.script.clicked = false;
    shown.script.closedEarly = !atTheEnd;
    Later(0, [this, shown] { Finish(shown.format, shown.unit, shown.script); });
}

// Raises the closing events in order: a scripted click, the reward, then Hidden. With
// `hiddenBeforeReward` the reward follows Hidden.
void AdMediation::Finish(AdFormat format, const std::string& unit, const AdShowScript& script) {
    const int i = Index(format);
    if (script.clicked) {
        Clicked[i].Raise(unit);
    }
    const bool rewarded = format == AdFormat::Rewarded && !script.closedEarly;
    if (rewarded && !script.hiddenBeforeReward) {
        RewardReceived.Raise(unit);
    }
    Hidden[i].Raise(unit);
    if (rewarded && script.hiddenBeforeReward) {
        RewardReceived.Raise(unit);
    }
}

void AdMediation::ScriptLoads(AdFormat format, std::vector<bool> outcomes) {
    // Replaces outcomes not yet used instead of adding to them.
    _loadScripts[Index(format)].assign(outcomes.begin(), outcomes.end());
}

void AdMediation::ScriptShows(AdFormat format, std::vector<AdShowScript> scripts) {
    _showScripts[Index(format)].assign(scripts.begin(), scripts.end());
}

void AdMediation::Later(float realSeconds, std::function<void()> notify) {
    _pending.push_back({_engine.GetTime().UnscaledTime() + realSeconds, std::move(notify)});
    // One queued pump serves all waiting notifications.
    if (!_pumpQueued) {
        _pumpQueued = true;
        _engine.RunNextFrame([this] { Pump(); });
    }
}

// Runs what is due, in the order it was asked for; what a notification asks for waits at least a
// frame.
void AdMediation::Pump() {
    // Cleared before the notifications run, so that a Later inside one can queue the next pump.
    _pumpQueued = false;
    const double now = _engine.GetTime().UnscaledTime();
    std::vector<Pending> due;
    std::vector<Pending> later;
    for (Pending& pending : _pending) {
        (pending.due <= now ? due : later).push_back(std::move(pending));
    }
    // Settled before the loop below, because notifications may append to `_pending`.
    _pending = std::move(later);
    for (Pending& pending : due) {
        pending.notify();
    }
    // Keeps checking every frame while something is not due yet, such as a load with its
    // one-second wait.
    if (!_pending.empty() && !_pumpQueued) {
        _pumpQueued = true;
        _engine.RunNextFrame([this] { Pump(); });
    }
}

} // namespace engine
