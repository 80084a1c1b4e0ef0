#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"

#include <vector>

// The boot scene's loader: picks the level to open, loads it in the background while the loading
// bar follows the progress, then fills the bar and fades the loading screen.
class Preload : public engine::Component {
  public:
    // Loads the boot scene. With a level (a build index of the build list) the boot opens that one,
    // as it opens the level stored as the one last played.
    static void Boot(engine::Engine& engine, int level = 0);

    void Awake() override;
    void Start() override;

    int SceneToOpen() const { return _scene; }
    // The loading screen, for front ends that watch it.
    const engine::Image* Fill() const { return _fill; }
    const std::vector<engine::Image*>& Images() const { return _images; }

    static void Describe(engine::TypeBuilder<Preload>& t) {
        t.Field("_fill", &Preload::_fill).Field("_load", &Preload::_load).Field("_images", &Preload::_images);
    }

  private:
    engine::Routine SceneLoad();
    void Fade();
    void Hide();
    int ChooseScene();
    bool IsOwnImage(const engine::Image* image) const;

    engine::Image* _fill = nullptr;
    engine::AnimationCurve _load;
    std::vector<engine::Image*> _images;
    int _scene = 0;
};
