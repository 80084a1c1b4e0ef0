/*
 * Completes initialisation in the engine's next frame and passes hide or show calls to the stored
 * handler.
 */
#include "engine/services/SocialSdk.h"

namespace engine {

void SocialSdk::Init(std::function<void()> onInitComplete, std::function<void(bool gameShown)> onHideOrShow) {
    ++_initCalls;
    _onHideOrShow = std::move(onHideOrShow);
    _engine.RunNextFrame([this, done = std::move(onInitComplete)] {
        // Read when the frame runs, so SetInitSucceeds still counts after Init.
        _initialized = _initSucceeds;
        if (done) {
            done();
        }
    });
}

void SocialSdk::ShowGame(bool shown) {
    if (_onHideOrShow) {
        _onHideOrShow(shown);
    }
}

} // namespace engine
