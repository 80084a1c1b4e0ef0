#include "app/desktop/DrawList.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenJoystick.h"
#include "engine/ui/Text.h"
#include "game/goods/CarriedGoods.h"

#include <algorithm>
#include <numeric>

namespace {

template <class T> const T* Shown(engine::GameObject& object) {
    const T* found = object.GetComponent<T>();
    return found && found->Enabled() ? found : nullptr;
}

void SortByOrder(std::vector<UiElement>& elements, const std::vector<int>& orders) {
    std::vector<std::size_t> index(elements.size());
    std::iota(index.begin(), index.end(), 0);
    std::stable_sort(index.begin(), index.end(),
                     [&](std::size_t a, std::size_t b) { return orders[a] < orders[b]; });
    std::vector<UiElement> sorted;
    sorted.reserve(elements.size());
    for (std::size_t i : index) {
        sorted.push_back(elements[i]);
    }
    elements = std::move(sorted);
}

} // namespace

DrawList DrawList::Of(engine::Engine& engine) {
    DrawList list;
    std::vector<int> screenOrders;
    std::vector<engine::Scene*> scenes{&engine.Scenes().PersistentScene()};
    for (const auto& scene : engine.Scenes().LoadedScenes()) {
        scenes.push_back(scene.get());
    }
    for (engine::Scene* scene : scenes) {
        for (const auto& object : scene->Objects()) {
            if (object->ActiveInHierarchy() && !object->IsDestroyed()) {
                list.Add(*object, screenOrders);
            }
        }
    }
    SortByOrder(list.screenUi, screenOrders);
    return list;
}

void DrawList::Add(engine::GameObject& object, std::vector<int>& screenOrders) {
    if (const auto* renderer = Shown<engine::Renderer>(object)) {
        renderers.push_back(renderer);
    }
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
        AddUi(object, {image, nullptr}, screenOrders);
    }
    if (const auto* text = Shown<engine::Text>(object)) {
        AddUi(object, {nullptr, text}, screenOrders);
    }
}

void DrawList::AddUi(engine::GameObject& object, UiElement element, std::vector<int>& screenOrders) {
    const engine::Canvas* canvas = object.GetComponentInParent<engine::Canvas>();
    if (!canvas || !canvas->Enabled()) {
        return;
    }
    if (canvas->Mode() == engine::Canvas::RenderMode::WorldSpace) {
        worldUi.push_back(element);
    } else {
        screenUi.push_back(element);
        screenOrders.push_back(canvas->SortingOrder());
    }
}
