/*
 * Opens the contexts of a scene or of a single instance, fills them from installers and injects
 * the components. ComposeScene and ComposeInstance each gather a list of objects for Compose,
 * which depends on parents coming before their children. Opening, installing and injecting are
 * separate full passes over that list. ContainerOf finds an object's container once contexts are
 * open. An InjectError gains detail on its way up: the installer or asking component first, then
 * the scene.
 */
#include "engine/inject/Composer.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/inject/Context.h"
#include "engine/inject/Installer.h"

#include <unordered_map>
#include <vector>

namespace engine {

namespace {

void CollectPreOrder(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.GetTransform().Children()) {
        CollectPreOrder(child->GetGameObject(), out);
    }
}

std::string Who(const Component& component) {
    const GameObject& object = component.GetGameObject();
    return "'" + component.TypeName() + "' on '" + object.Name() + "' (id " +
           std::to_string(object.InstanceId()) + ")";
}

// A null `into` marks an object that owns no context. That is accepted as long as the object
// carries no installer.
void Install(GameObject& object, Container* into) {
    for (Installer* installer : object.GetComponents<Installer>()) {
        if (!into) {
            throw InjectError("installer " + Who(*installer) +
                              " is not on the object of a context (SceneContext or ObjectContext)");
        }
        try {
            installer->InstallBindings(*into);
        } catch (const InjectError& e) {
            throw InjectError("installer " + Who(*installer) + ": " + e.what());
        }
    }
}

void Inject(GameObject& object, Container& from) {
    const TypeRegistry& types = object.GetEngine().Types();
    const auto& components = object.Components();
    // The count is read once, so components added by an inject method are not visited here, and
    // indexing does not depend on iterators staying valid.
    for (std::size_t i = 0, count = components.size(); i < count; ++i) {
        Component& component = *components[i];
        const TypeInfo* info = types.Find(typeid(component));
        if (!info) {
            continue;
        }
        for (const InjectMethod& inject : info->injects) {
            try {
                inject(component, from);
            } catch (const InjectError& e) {
                throw InjectError(std::string(e.what()) + ", asked by " + Who(component));
            }
        }
    }
}

// `base` serves the objects outside every nested context; `baseObject` is the object whose
// installers fill it. Without a base, such objects resolve from nothing.
void Compose(const std::vector<GameObject*>& objects, Container* base, const GameObject* baseObject) {
    std::unordered_map<const GameObject*, Container*> resolvesFrom;
    std::unordered_map<const GameObject*, Container*> installsInto;
    for (GameObject* object : objects) {
        Container* outer = base;
        // A parent missing from the map lies outside the composed list, as with the group above a
        // pool member, and the object then falls back to `base`. If Room has a nested context and
        // Door is its child, Room opens with `base` as parent and Door finds Room's container
        // here.
        if (Transform* parent = object->GetTransform().Parent()) {
            if (auto it = resolvesFrom.find(&parent->GetGameObject()); it != resolvesFrom.end()) {
                outer = it->second;
            }
        }
        ObjectContext* nested = object->GetComponent<ObjectContext>();
        resolvesFrom[object] = nested ? &nested->Open(outer) : outer;
        // Installers may fill their own nested context or, on `baseObject`, the base. A null entry
        // makes Install throw if it meets an installer.
        installsInto[object] = nested ? resolvesFrom[object] : (object == baseObject ? base : nullptr);
    }
    // All installers finish before the first injection, so a request sees the complete bindings of
    // its own context and of those above it.
    for (GameObject* object : objects) {
        Install(*object, installsInto[object]);
    }
    for (GameObject* object : objects) {
        if (Container* from = resolvesFrom[object]) {
            Inject(*object, *from);
        } else {
            // With no bindings and no parent, a T& request throws, while Scene& still resolves and
            // list requests come back empty.
            Container nothing(object->GetEngine(), object->GetScene(), nullptr, nullptr);
            Inject(*object, nothing);
        }
    }
}

} // namespace

void ComposeScene(Scene& scene) {
    std::vector<GameObject*> objects;
    std::vector<SceneContext*> contexts;
    for (const auto& object : scene.Objects()) {
        objects.push_back(object.get());
        if (auto* context = object->GetComponent<SceneContext>()) {
            contexts.push_back(context);
        }
    }
    try {
        if (contexts.size() > 1) {
            throw InjectError("more than one scene context, on '" + contexts[0]->GetGameObject().Name() +
                              "' and '" + contexts[1]->GetGameObject().Name() + "'");
        }
        if (contexts.empty()) {
            Compose(objects, nullptr, nullptr);
        } else {
            Compose(objects, &contexts[0]->Open(scene), &contexts[0]->GetGameObject());
        }
    } catch (const InjectError& e) {
        throw InjectError("scene '" + scene.Name() + "': " + e.what());
    }
}

// With no base object, an installer inside the instance needs an ObjectContext on its own object.
void ComposeInstance(GameObject& root, Container& base) {
    std::vector<GameObject*> objects;
    CollectPreOrder(root, objects);
    Compose(objects, &base, nullptr);
}

Container* ContainerOf(GameObject& object) {
    for (Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        // The walk starts at the object itself. A nested context that has not been opened yet is
        // passed over in favour of one further up.
        if (auto* nested = t->GetGameObject().GetComponent<ObjectContext>();
            nested && nested->GetContainer()) {
            return nested->GetContainer();
        }
    }
    for (const auto& o : object.GetScene().Objects()) {
        if (auto* context = o->GetComponent<SceneContext>()) {
            return context->GetContainer();
        }
    }
    return nullptr;
}

} // namespace engine
