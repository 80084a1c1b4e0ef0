/*
 * Shows the ad service's current advert as a canvas and turns the player's events into calls on
 * that service. The service decides whether an advert is on screen: `Update` copies that state to
 * the panel, while `Handle` reports clicks and closing back and leaves the hiding to the next
 * `Update`. The objects are built for the first advert and then reused, switched on and off
 * through `_root`. The time kept in `_shownAt` drives both the countdown and the moment Close
 * appears.
 */
#include "app/desktop/AdvertPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/services/AdMediation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace {

// Over every canvas of the game.
constexpr int SORTING_ORDER = 1000;
// The button's centre and size are window fractions with y growing upwards, shared by the drawing
// and `HitsClose`: it covers x from 0.4 to 0.6 and y from 0.205 to 0.295.
constexpr engine::Vector3 CLOSE_AT{0.5f, 0.25f, 0};
constexpr engine::Vector3 CLOSE_SIZE{0.2f, 0.09f, 1};

// Position and size are relative to `root`, which is why the label under Close fills the button
// with {} and {1, 1, 1}.
engine::GameObject& Part(engine::Engine& engine, engine::GameObject& root, const std::string& name,
                         engine::Vector3 at, engine::Vector3 size) {
    engine::GameObject& part = engine.CreateObject(name, &root.GetScene(), &root.GetTransform());
    part.GetTransform().SetLocalPosition(at);
    part.GetTransform().SetLocalScale(size);
    return part;
}

engine::Text& Label(engine::GameObject& object, const std::string& text, float fontSize) {
    engine::Text& label = *object.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor({1, 1, 1, 1});
    return label;
}

} // namespace

AdvertPanel::AdvertPanel(engine::Engine& engine)
    : _engine(engine), _service(engine.Module<engine::AdMediation>()) {
    _service.SetWatchedByPlayer(true);
}

void AdvertPanel::Build() {
    // The pointers to these objects are kept for later adverts, so the panel must not go away with
    // a level's scene.
    _root = &_engine.CreateObject("Advert", &_engine.Scenes().PersistentScene());
    _root->AddComponent<engine::Canvas>()->SetSortingOrder(SORTING_ORDER);
    Part(_engine, *_root, "Advert Cover", {0.5f, 0.5f, 0}, {1, 1, 1})
        .AddComponent<engine::Image>()
        ->SetColor({0.12f, 0.1f, 0.22f, 1});
    Label(Part(_engine, *_root, "Advert Title", {0.5f, 0.7f, 0}, {0.6f, 0.15f, 1}), "Advert", 72);
    _countdown = &Label(Part(_engine, *_root, "Advert Countdown", {0.5f, 0.45f, 0}, {0.2f, 0.1f, 1}), "", 48);
    _close = &Part(_engine, *_root, "Advert Close", CLOSE_AT, CLOSE_SIZE);
    _close->AddComponent<engine::Image>()->SetColor({0.3f, 0.75f, 0.3f, 1});
    Label(Part(_engine, *_close, "Advert Close Label", {}, {1, 1, 1}), "Close", 36);
    // Left inactive so that `Update` sees the step from hidden to shown and starts the clock for
    // the first advert too.
    _root->SetActive(false);
}

void AdvertPanel::Update() {
    const bool onScreen = _service.OnScreen().has_value();
    if (!_root && !onScreen) {
        return;
    }
    if (!_root) {
        Build();
    }
    const double now = _engine.GetTime().UnscaledTime();
    // Only that step sets the clock; setting it on each update would hold the countdown at its
    // start.
    if (onScreen && !_root->ActiveSelf()) {
        _shownAt = now;
        Tell("shown");
    }
    _root->SetActive(onScreen);
    // After 1.2 seconds 3.8 are left and the text says 4. From 5 seconds on the countdown is
    // hidden and Close is shown.
    const float left = AdvertPanel::SECONDS - static_cast<float>(now - _shownAt);
    _countdown->GetGameObject().SetActive(left > 0);
    _countdown->SetText(std::to_string(static_cast<int>(std::ceil(left))));
    _close->SetActive(left <= 0);
}

bool AdvertPanel::CloseShown() const {
    return _close && _close->ActiveSelf();
}

bool AdvertPanel::Handle(const SDL_Event& event, engine::Vector2 windowSize) {
    // The service is asked as well, because it may have ended the advert since the last `Update`;
    // from then on events belong to the game again.
    if (!_root || !_root->ActiveSelf() || !_service.OnScreen()) {
        return false;
    }
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        // Other buttons, and presses that SDL makes up from touches, do nothing here but are still
        // taken from the game.
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
            Press({static_cast<float>(event.button.x) / windowSize.x,
                   1 - static_cast<float>(event.button.y) / windowSize.y});
        }
        return true;
    case SDL_FINGERDOWN:
        // Touches that SDL makes up from the mouse already came as mouse presses.
        if (event.tfinger.touchId != SDL_MOUSE_TOUCHID) {
            Press({event.tfinger.x, 1 - event.tfinger.y});
        }
        return true;
    case SDL_KEYDOWN:
        // Key repeats are left out, so holding Escape closes no further advert. Other keys are
        // swallowed.
        if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE && !event.key.repeat) {
            _service.CloseShown(false);
            Tell("closed early");
        }
        return true;
    case SDL_MOUSEMOTION:
    case SDL_FINGERMOTION:
        return true;
    default:
        return false;
    }
}

bool AdvertPanel::HitsClose(engine::Vector2 fraction) const {
    return std::abs(fraction.x - CLOSE_AT.x) <= CLOSE_SIZE.x / 2 &&
           std::abs(fraction.y - CLOSE_AT.y) <= CLOSE_SIZE.y / 2;
}

void AdvertPanel::Press(engine::Vector2 fraction) {
    // Until Close is shown, a press where it will appear counts as a click on the advert.
    if (CloseShown() && HitsClose(fraction)) {
        _service.CloseShown(true);
        Tell("closed");
    } else {
        _service.ClickShown();
        Tell("clicked");
    }
}

void AdvertPanel::Tell(const std::string& what) const {
    if (_tell) {
        _tell(what);
    }
}
