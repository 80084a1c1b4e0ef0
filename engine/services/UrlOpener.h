#pragma once

#include "engine/core/Engine.h"

#include <string>
#include <vector>

namespace engine {

// Opens a web or store address on the device. The stand-in only writes the address to the log and
// remembers it: nothing is opened.
class UrlOpener : public EngineModule {
  public:
    explicit UrlOpener(Engine& engine) : _engine(engine) {}

    void OpenUrl(const std::string& url) {
        _engine.GetLog().Info("open URL (not opened): " + url);
        _opened.push_back(url);
    }
    const std::vector<std::string>& Opened() const { return _opened; }

  private:
    Engine& _engine;
    std::vector<std::string> _opened;
};

} // namespace engine
