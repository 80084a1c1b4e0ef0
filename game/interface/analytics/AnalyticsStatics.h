#pragma once

#include "engine/core/Engine.h"

#include <map>

class Analizer;
class MobileAnalytics;
class ProductAnalyticsStarter;

namespace engine {
class Component;
}

// What the analytics objects keep class-wide. It lives with its engine, so a new engine (a new run
// of the game, or a test) starts from nothing, as a new process does.
struct AnalyticsStatics : engine::EngineModule {
    explicit AnalyticsStatics(engine::Engine&) {}

    static AnalyticsStatics& Of(engine::Engine& engine) { return engine.Module<AnalyticsStatics>(); }

    // The first copy of a kept object is kept across scene loads and marks `exists`; a later copy
    // destroys its own object. Whether `self` is the one kept.
    static bool KeepFirst(engine::Component& self, bool& exists);
    // The live object a slot names, or null before one wakes.
    template <class T> static T* Live(engine::Engine& engine, T* AnalyticsStatics::*slot) {
        AnalyticsStatics* statics = engine.FindModule<AnalyticsStatics>();
        return statics ? statics->*slot : nullptr;
    }
    // Empties the slot if it names `self`, which is being destroyed.
    template <class T> static void Forget(T& self, T* AnalyticsStatics::*slot) {
        AnalyticsStatics* statics = self.GetEngine().template FindModule<AnalyticsStatics>();
        if (statics && statics->*slot == &self) {
            statics->*slot = nullptr;
        }
    }

    MobileAnalytics* activeMobile = nullptr;
    bool mobileExists = false;
    Analizer* analizer = nullptr;
    bool analizerExists = false;
    // Level number to the level starts reported for it in this run.
    std::map<int, int> levelsLoops;
    ProductAnalyticsStarter* product = nullptr;
    bool productExists = false;
    bool socialExists = false;
};
