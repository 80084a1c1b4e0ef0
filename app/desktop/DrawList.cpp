/*
 * Collects what a frame has to draw by walking the object trees of the persistent scene and then
 * of the loaded scenes. AddTree prunes hidden branches, Add sorts an object's components into the
 * lists, and AddUi splits UI elements by the kind of canvas they are under. The lists hold bare
 * pointers into the scenes, so a list serves one frame and must not outlive the objects, for
 * example across an engine step.
 */
#include "app/desktop/DrawList.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/media/LineRenderer.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenJoystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/goods/objects/CarriedGoods.h"

#include <algorithm>

namespace {

template <class T> const T* Shown(engine::GameObject& object) {
    const T* found = object.GetComponent<T>();
    return found && found->Enabled() ? found : nullptr;
}

} // namespace

// Needs one pointer set: with neither image nor text, the slider is dereferenced unchecked.
const engine::Component& UiElement::Element() const {
    if (image) {
        return *image;
    }
    if (text) {
        return *text;
    }
    return *slider;
}

DrawList DrawList::Of(engine::Engine& engine) {
    DrawList list;
    std::vector<engine::Scene*> scenes{&engine.Scenes().PersistentScene()};
    for (const auto& scene : engine.Scenes().LoadedScenes()) {
        scenes.push_back(scene.get());
    }
    for (engine::Scene* scene : scenes) {
        for (engine::GameObject* root : scene->RootObjects()) {
            list.AddTree(*root);
        }
    }
    // The sort must be stable: elements of equal order keep the order of the walk, which decides
    // what covers what. Orders 1, 0, 1 become 0, 1, 1 with the two 1s as they were found.
    std::stable_sort(list.screenUi.begin(), list.screenUi.end(),
                     [](const UiElement& a, const UiElement& b) { return a.order < b.order; });
    return list;
}

// Children in sibling order, so that a later sibling is drawn over an earlier one.
void DrawList::AddTree(engine::GameObject& object) {
    // Returning here leaves out the whole subtree, not just this object.
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) {
        return;
    }
    Add(object);
    for (engine::Transform* child : object.GetTransform().Children()) {
        AddTree(child->GetGameObject());
    }
}

void DrawList::Add(engine::GameObject& object) {
    if (const auto* renderer = Shown<engine::Renderer>(object)) {
        renderers.push_back(renderer);
    }
    if (const auto* line = Shown<engine::LineRenderer>(object)) {
        lines.push_back(line);
    }
    // Particles are chosen by whether they play, not by the enabled flag the other kinds go by.
    if (const auto* particle = object.GetComponent<engine::ParticleSystem>();
        particle && particle->IsPlaying()) {
        particles.push_back(particle);
    }
    if (const auto* marker = Shown<CarriedMaxIdentifier>(object)) {
        limitMarkers.push_back(marker);
    }
    if (const auto* joystick = Shown<engine::ScreenJoystick>(object)) {
        joysticks.push_back(joystick);
    }
    if (const auto* image = Shown<engine::Image>(object)) {
        AddUi(object, {image, nullptr});
    }
    if (const auto* text = Shown<engine::Text>(object)) {
        AddUi(object, {nullptr, text});
    }
    if (const auto* slider = Shown<engine::Slider>(object)) {
        AddUi(object, {nullptr, nullptr, slider});
    }
}

// An element without a canvas above it, or under a disabled one, is dropped. Only screen elements
// get an order, since worldUi is left in walk order.
void DrawList::AddUi(engine::GameObject& object, UiElement element) {
    const engine::Canvas* canvas = object.GetComponentInParent<engine::Canvas>();
    if (!canvas || !canvas->Enabled()) {
        return;
    }
    if (canvas->Mode() == engine::Canvas::RenderMode::WorldSpace) {
        worldUi.push_back(element);
    } else {
        element.order = canvas->SortingOrder();
        screenUi.push_back(element);
    }
}
