#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "support/Recorder.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

struct TestEngineOptions {
    std::vector<std::string> buildList;
    std::uint32_t seed = 1;
    std::filesystem::path assetFolder = TYCOON_TESTDATA_DIR;
};

// An engine on a temporary data folder (removed at the end), stepped with a fixed frame time. It
// keeps its log, knows the recorder type and hands the recorders its journal.
class TestEngine {
  public:
    static constexpr float FRAME_TIME = 1.0f / 60.0f;

    explicit TestEngine(TestEngineOptions options = {}) : _options(std::move(options)) {
        Recorder::s_journal = &_journal;
        Make();
    }
    // Quitting first lets the steps run by the teardown still reach the engine through this object.
    ~TestEngine() {
        _engine->Quit();
        _engine.reset();
        if (Recorder::s_journal == &_journal) {
            Recorder::s_journal = nullptr;
        }
    }
    TestEngine(const TestEngine&) = delete;
    TestEngine& operator=(const TestEngine&) = delete;

    engine::Engine& Get() { return *_engine; }
    engine::Engine* operator->() { return _engine.get(); }
    Journal& GetJournal() { return _journal; }
    const std::filesystem::path& DataFolder() const { return _folder.Path(); }

    void Step(int frames = 1, float dt = FRAME_TIME) {
        for (int i = 0; i < frames; ++i) {
            _engine->Step(dt);
        }
    }

    // Quits this engine and starts a new one on the same data folder.
    void Restart() {
        _engine->Quit();
        _engine.reset();
        _log.clear();
        Make();
    }

    // A new root object, in the active scene if there is one, with a recorder of that name.
    Recorder& AddRecorder(std::string name) {
        return *_engine->CreateObject(std::move(name)).AddComponent<Recorder>();
    }

    const std::vector<engine::LogEntry>& Log() const { return _log; }
    std::vector<engine::LogEntry> LogOf(engine::LogKind kind) const {
        std::vector<engine::LogEntry> found;
        std::copy_if(_log.begin(), _log.end(), std::back_inserter(found),
                     [kind](const engine::LogEntry& e) { return e.kind == kind; });
        return found;
    }

  private:
    void Make() {
        _engine = std::make_unique<engine::Engine>(
            engine::EngineOptions{_folder.Path(), _options.seed, _options.assetFolder, _options.buildList});
        _engine->Types().Register<Recorder>("Recorder");
        _engine->GetLog().MessageEvent.Subscribe([this](const engine::LogEntry& e) { _log.push_back(e); });
    }

    TestEngineOptions _options;
    TempFolder _folder;
    Journal _journal;
    std::vector<engine::LogEntry> _log;
    std::unique_ptr<engine::Engine> _engine;
};
