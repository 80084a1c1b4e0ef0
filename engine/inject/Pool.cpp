/*
 * Keeps reusable instances of a prefab, building more when none is free. Members are known by
 * their index in _members: _free is a stack of indices ready to hand out, and _index maps a
 * component back to its own. Prefill stocks the pool, Take activates a member and runs its spawn
 * hook, and Despawn reverses this. Hooks can call back into the pool, so the `free` flag is set
 * before they run and read again afterwards.
 */
#include "engine/inject/Pool.h"

#include "engine/assets/SceneLoader.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/inject/Composer.h"
#include "engine/inject/Container.h"

#include <algorithm>

namespace engine {

PoolBase::PoolBase(Container& container, PoolSettings settings, std::string memberType)
    : _container(container), _settings(std::move(settings)), _memberType(std::move(memberType)),
      _loader(std::make_unique<SceneLoader>(container.GetEngine())) {
}

PoolBase::~PoolBase() = default;

std::string PoolBase::Where() const {
    std::string where = "pool of '" + _memberType + "'";
    return _settings.origin.empty() ? where : where + " (" + _settings.origin + ")";
}

// Meant to run once, before the first Take, because the last loop lists all existing members as
// free. The settings are checked even when the initial size is 0.
void PoolBase::Prefill() {
    if (_settings.prefab.IsEmpty()) {
        throw InjectError(Where() + ": no prefab to build members from");
    }
    if (_settings.initialSize < 0) {
        throw InjectError(Where() + ": the initial size " + std::to_string(_settings.initialSize) +
                          " is negative");
    }
    for (int i = 0; i < _settings.initialSize; ++i) {
        _members[Build()].free = true;
    }
    // The first built is the first handed out.
    for (std::size_t i = _members.size(); i > 0; --i) {
        // With three members the stack becomes 2, 1, 0, and TakeFree pops 0 first.
        _free.push_back(i - 1);
    }
}

// Without a group name, members sit directly under the anchor, or at the scene's root when there
// is none.
Transform* PoolBase::GroupTransform() {
    GameObject* anchor = _container.Anchor();
    Transform* outer = anchor ? &anchor->GetTransform() : nullptr;
    if (_settings.group.empty()) {
        return outer;
    }
    // Looked up once and then remembered. An object of that name is reused if it is a direct child
    // of the anchor or, without an anchor, a root object; otherwise one is created.
    if (!_group) {
        std::vector<GameObject*> candidates;
        if (anchor) {
            for (Transform* child : outer->Children()) {
                candidates.push_back(&child->GetGameObject());
            }
        } else {
            candidates = _container.GetScene().RootObjects();
        }
        auto named = std::find_if(candidates.begin(), candidates.end(),
                                  [&](GameObject* o) { return o->Name() == _settings.group; });
        _group = named != candidates.end()
                     ? *named
                     : &_container.GetEngine().CreateObject(_settings.group, &_container.GetScene(), outer);
    }
    return &_group->GetTransform();
}

std::size_t PoolBase::Build() {
    Transform* group = GroupTransform();
    GameObject* root = nullptr;
    try {
        root = &_loader->InstantiateInactive(_settings.prefab.path, _container.GetScene(), group);
    } catch (const SceneFileError& e) {
        throw InjectError(Where() + ": " + e.what());
    }
    Member member = MemberOn(*root);
    if (!member.component) {
        throw InjectError(Where() + ": the root object of " + _settings.prefab.path + " has no '" +
                          _memberType + "'");
    }
    // Injection comes before the member is recorded and before Hand activates it. If it throws,
    // neither _members nor _index refers to the failed instance.
    ComposeInstance(*root, _container);
    // The size before the push is the index the new member is about to get.
    _index.emplace(member.component, _members.size());
    _members.push_back(member);
    return _members.size() - 1;
}

// The caller makes sure that _free is not empty.
std::size_t PoolBase::TakeFree() {
    std::size_t index = _free.back();
    _free.pop_back();
    return index;
}

// A member may give itself back from its enabled step or its spawn hook; it is then free and
// is not handed out.
bool PoolBase::Hand(std::size_t index) {
    // Cleared before activation, since Despawn refuses a member still marked free and could not
    // accept one that gives itself back.
    _members[index].free = false;
    // A copy: the steps and hooks below may grow the pool.
    Member member = _members[index];
    member.component->GetGameObject().SetActive(true);
    // Given back during activation, so the spawn hook is skipped.
    if (_members[index].free) {
        return false;
    }
    _container.GetEngine().Guarded(*member.component, "OnSpawned", [&] { member.hooks->OnSpawned(*this); });
    // Read from _members, because Despawn changes the flag there and not in the copy.
    return !_members[index].free;
}

Component& PoolBase::Take() {
    std::vector<std::size_t> gaveBack;
    for (;;) {
        bool fresh = _free.empty();
        std::size_t index = fresh ? Build() : TakeFree();
        if (Hand(index)) {
            // Put back in reverse so the order survives. If 0 and then 1 gave themselves back, 1
            // and 0 are appended, and the next Take tries 0 first again.
            _free.insert(_free.end(), gaveBack.rbegin(), gaveBack.rend());
            return *_members[index].component;
        }
        // Kept aside so that this spawn tries each free member once.
        std::erase(_free, index);
        gaveBack.push_back(index);
        // The list is restored before throwing, so the members that gave themselves back, the new
        // one included, stay available.
        if (fresh) {
            _free.insert(_free.end(), gaveBack.rbegin(), gaveBack.rend());
            throw InjectError(Where() + ": a new member gave itself back as it was spawned, as every "
                                        "member would");
        }
    }
}

void PoolBase::Despawn(Component& component) {
    Log& log = _container.GetEngine().GetLog();
    auto it = _index.find(&component);
    if (it == _index.end()) {
        log.Error(Where() + ": '" + component.GetGameObject().Name() + "' is not a member; despawn ignored");
        return;
    }
    std::size_t index = it->second;
    if (_members[index].free) {
        log.Error(Where() + ": '" + component.GetGameObject().Name() + "' was already despawned; ignored");
        return;
    }
    // Marked first, so that a despawn from inside the hook counts as a second one.
    _members[index].free = true;
    // Copied because the hook may take from the pool and make _members reallocate.
    Member member = _members[index];
    _container.GetEngine().Guarded(component, "OnDespawned", [&] { member.hooks->OnDespawned(); });
    GameObject& object = component.GetGameObject();
    object.SetActive(false);
    object.GetTransform().SetParent(GroupTransform(), false);
    // Listed last, so a Take made from the hook or while the object is being deactivated cannot
    // hand out this member half put away.
    _free.push_back(index);
}

} // namespace engine
