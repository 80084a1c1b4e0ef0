#include "game/foundation/Boot/Preload.h"

#include "engine/core/Engine.h"
#include "game/foundation/Boot/LevelPreferences.h"

#include <algorithm>

namespace {

constexpr float START_DELAY = 0.3f;
constexpr float FILL_DURATION = 0.2f;
constexpr float FADE_DURATION = 0.4f;

} // namespace

bool Preload::IsOwnImage(const engine::Image* image) const {
    for (const engine::Transform* t = &image->GetTransform(); t; t = t->Parent()) {
        if (t == &GetTransform()) {
            return true;
        }
    }
    return false;
}

void Preload::Boot(engine::Engine& engine, int level) {
    if (level > 0) {
        engine.Prefs().SetInt(LevelPreferences::IS_TRANSITION, 0);
        engine.Prefs().SetInt(LevelPreferences::PLAYER_LEVEL, level);
    }
    engine.Scenes().LoadSceneNow(0);
}

void Preload::Awake() {
    GetEngine().DontDestroyOnLoad(GetGameObject());
    // The loading screen outlives the boot scene only as part of this object; images elsewhere
    // would be gone by the time the bar fills.
    auto foreign = [this](engine::Image* image) {
        if (image && !IsOwnImage(image)) {
            GetEngine().GetLog().Error("Preload: image '" + image->GetGameObject().Name() +
                                       "' is not part of the boot object and is left out");
            return true;
        }
        return image == nullptr;
    };
    if (_fill && foreign(_fill)) {
        _fill = nullptr;
    }
    std::erase_if(_images, foreign);
}

int Preload::ChooseScene() {
    engine::Preferences& prefs = GetEngine().Prefs();
    int scene;
    if (prefs.GetInt(LevelPreferences::IS_TRANSITION, 0) <= 0) {
        prefs.SetInt(LevelPreferences::IS_TRANSITION, 0);
        scene = prefs.GetInt(LevelPreferences::PLAYER_LEVEL, 1);
    } else {
        scene = prefs.GetInt(LevelPreferences::LEVEL_TRANSITION, 1);
    }
    int count = GetEngine().Scenes().SceneCountInBuildSettings();
    if (scene < 1 || scene >= count) {
        GetEngine().GetLog().Warning("Preload: stored level " + std::to_string(scene) +
                                     " is not in the build; opening level 1");
        scene = 1;
    }
    return scene;
}

void Preload::Start() {
    _scene = ChooseScene();
    StartRoutine(SceneLoad());
}

engine::Routine Preload::SceneLoad() {
    co_await engine::WaitSeconds{START_DELAY};
    auto operation = GetEngine().Scenes().LoadSceneAsync(_scene);
    while (!operation->isDone) {
        if (_fill) {
            _fill->SetFillAmount(_load.Evaluate(operation->progress));
        }
        co_await engine::NextFrame{};
    }
    if (_fill) {
        _fill->DOFillAmount(1, FILL_DURATION).OnComplete([this] { Fade(); });
    } else {
        Fade();
    }
}

// The loading screen stays up over the new level until it has faded: deactivated at once, it would
// show neither the full bar nor the fade.
void Preload::Fade() {
    if (_images.empty()) {
        Hide();
        return;
    }
    // Equal fades started together end in the same frame, the last one started last.
    for (std::size_t i = 0; i + 1 < _images.size(); ++i) {
        _images[i]->DOFade(0, FADE_DURATION);
    }
    _images.back()->DOFade(0, FADE_DURATION).OnComplete([this] { Hide(); });
}

void Preload::Hide() {
    GetGameObject().SetActive(false);
}
