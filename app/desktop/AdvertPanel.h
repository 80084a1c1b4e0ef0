#pragma once

#include "engine/core/Math.h"

#include <SDL2/SDL.h>

#include <functional>
#include <string>

namespace engine {
class AdMediation;
class Engine;
class GameObject;
class Text;
} // namespace engine

// The ad stand-in's adverts as a desktop player meets them: while one is on screen, a panel covers
// the window over every canvas and takes the presses and key strokes. It counts down SECONDS of
// real time, then shows Close, which ends the ad as watched to its end; a press anywhere else on it
// is a click on the ad, and Escape closes it early.
class AdvertPanel {
  public:
    static constexpr float SECONDS = 5;

    explicit AdvertPanel(engine::Engine& engine);

    // True when the panel took the event, which the game then must not hear. Releases and key
    // releases always go on, so that nothing held before the advert stays held.
    bool Handle(const SDL_Event& event, engine::Vector2 windowSize);
    // Follows the stand-in after each step: shows, counts down and hides the panel.
    void Update();
    // Hears what the player did with each advert: "shown", "clicked", "closed", "closed early".
    void OnChange(std::function<void(const std::string&)> listener) { _tell = std::move(listener); }

  private:
    void Build();
    bool CloseShown() const;
    // Whether a press at a window fraction hits the Close button.
    bool HitsClose(engine::Vector2 fraction) const;
    void Press(engine::Vector2 fraction);
    void Tell(const std::string& what) const;

    engine::Engine& _engine;
    engine::AdMediation& _service;
    engine::GameObject* _root = nullptr;
    engine::GameObject* _close = nullptr;
    engine::Text* _countdown = nullptr;
    double _shownAt = 0;
    std::function<void(const std::string&)> _tell;
};
