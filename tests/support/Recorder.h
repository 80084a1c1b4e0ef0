#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// What the recorders of a test did, in order: "label.Step" entries, and whatever else the test adds.
class Journal {
  public:
    void Add(std::string entry) { _entries.push_back(std::move(entry)); }
    const std::vector<std::string>& Entries() const { return _entries; }
    // The entries so far; the journal starts afresh.
    std::vector<std::string> Take() { return std::exchange(_entries, {}); }

  private:
    std::vector<std::string> _entries;
};

// A component that writes each of its life-cycle steps, with its label, to the journal of the test,
// and runs what the test asked of that step. Steps of every frame are written only when
// `_frameSteps` is set, so that life-cycle journals stay short.
class Recorder : public engine::Component {
  public:
    static inline Journal* s_journal = nullptr;

    static void Describe(engine::TypeBuilder<Recorder>& t) {
        t.Field("_label", &Recorder::_label).Field("_frameSteps", &Recorder::_frameSteps);
    }

    // The label, or the object's name for recorders made without one.
    const std::string& Label() const { return _label.empty() ? GetGameObject().Name() : _label; }
    void SetLabel(std::string label) { _label = std::move(label); }
    void SetFrameSteps(bool frameSteps) { _frameSteps = frameSteps; }
    // Runs `action` after the step named `step` ("Awake", "Update", ...) is written.
    void On(const std::string& step, std::function<void()> action) { _actions[step] = std::move(action); }

    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void FixedUpdate() override { Record("FixedUpdate", _frameSteps); }
    void Update() override { Record("Update", _frameSteps); }
    void LateUpdate() override { Record("LateUpdate", _frameSteps); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

  protected:
    void Record(const std::string& step, bool write = true) {
        if (write && s_journal) {
            s_journal->Add(Label() + "." + step);
        }
        if (auto it = _actions.find(step); it != _actions.end()) {
            it->second();
        }
    }

  private:
    std::string _label;
    bool _frameSteps = false;
    std::map<std::string, std::function<void()>> _actions;
};

// Adds a recorder to `object` with its label set first, so that creation steps run at once are
// written under that label.
inline Recorder& AttachRecorder(engine::GameObject& object, std::string label, bool frameSteps = false) {
    auto recorder = std::make_unique<Recorder>();
    recorder->SetLabel(std::move(label));
    recorder->SetFrameSteps(frameSteps);
    Recorder& attached = *recorder;
    object.AddComponent(std::move(recorder));
    return attached;
}
