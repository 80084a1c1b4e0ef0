#pragma once

#include "game/foundation/SaveSystem/IData.h"

#include <future>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace SaveSystem {

// Loads models on the calling thread and saves them in the background, one file per key in the
// engine's data folder. A load sees the values of a save of its key that is not written yet.
// A missing file means no model; a damaged file or one of another class is logged and counts as
// missing: it is first moved aside as `.<file>.damaged`, so that saving the fresh model loses
// nothing. Nothing here throws into the game.
class Saver {
  public:
    // The stored model of any saved class, or none.
    static std::unique_ptr<IData> Load(const std::string& savePath);

    // A new T and false when no T is stored under the key; the stored values and true otherwise.
    template <class T> static bool Load(const std::string& savePath, T& resultModel) {
        resultModel = T{};
        return LoadInto(savePath, resultModel);
    }

    // Copies the model now and writes the copy off the calling thread. Nobody needs to wait for the
    // result: true once written, false if the write failed (the writer reports it to the log).
    static std::shared_future<bool> SaveAsync(const IData& model, const std::string& savePath);

  private:
    static bool LoadInto(const std::string& savePath, IData& model);
    static std::optional<std::vector<std::uint8_t>> ReadFile(engine::Engine& engine,
                                                             const std::string& savePath);
    static bool Decode(engine::Engine& engine, const std::string& savePath,
                       const std::vector<std::uint8_t>& bytes, IData& model);
    static bool CopyPending(engine::Engine& engine, const std::string& savePath, const IData& pending,
                            IData& model);
    static void SetAside(engine::Engine& engine, const std::string& savePath, const std::string& reason);
    static void LogFailure(engine::Engine& engine, const std::string& savePath, const std::string& reason);
};

} // namespace SaveSystem
