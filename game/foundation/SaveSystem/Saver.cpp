#include "game/foundation/SaveSystem/Saver.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/serial/NrbfReader.h"
#include "game/foundation/SaveSystem/ModelTable.h"

#include <filesystem>
#include <system_error>

namespace SaveSystem {

namespace {

// Far beyond the largest model; a bigger file is damaged and is not read into memory.
constexpr std::uintmax_t MAX_FILE_BYTES = 1 << 20;

const IData* AsModel(const std::shared_ptr<const engine::SaveContent>& content) {
    return dynamic_cast<const IData*>(content.get());
}

} // namespace

std::unique_ptr<IData> Saver::Load(const std::string& savePath) {
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) {
        return nullptr;
    }
    std::shared_ptr<const engine::SaveContent> pending = engine->Saves().Pending(savePath);
    if (const IData* model = AsModel(pending)) {
        return model->Clone();
    }
    std::optional<std::vector<std::uint8_t>> bytes = ReadFile(*engine, savePath);
    if (!bytes) {
        return nullptr;
    }
    engine::NrbfResult<std::string> className = engine::NrbfReader::ReadClassName(*bytes);
    if (!className.Ok()) {
        LogFailure(*engine, savePath, className.Error());
        return nullptr;
    }
    std::unique_ptr<IData> model = CreateModel(className.Value());
    if (!model) {
        LogFailure(*engine, savePath,
                   "the object is a " + engine::Quoted(className.Value()) + ", not a saved model");
        return nullptr;
    }
    return Decode(*engine, savePath, *bytes, *model) ? std::move(model) : nullptr;
}

std::shared_future<bool> Saver::SaveAsync(const IData& model, const std::string& savePath) {
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) {
        std::promise<bool> nowhere;
        nowhere.set_value(false);
        return nowhere.get_future().share();
    }
    return engine->Saves().Enqueue(savePath, std::shared_ptr<const IData>(model.Clone()));
}

bool Saver::LoadInto(const std::string& savePath, IData& model) {
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) {
        return false;
    }
    std::shared_ptr<const engine::SaveContent> pending = engine->Saves().Pending(savePath);
    if (const IData* pendingModel = AsModel(pending)) {
        return CopyPending(*engine, savePath, *pendingModel, model);
    }
    std::optional<std::vector<std::uint8_t>> bytes = ReadFile(*engine, savePath);
    return bytes && Decode(*engine, savePath, *bytes, model);
}

std::optional<std::vector<std::uint8_t>> Saver::ReadFile(engine::Engine& engine,
                                                         const std::string& savePath) {
    std::filesystem::path path = engine.Saves().PathOf(savePath);
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error == std::errc::no_such_file_or_directory) {
        return std::nullopt;
    }
    if (error) {
        LogFailure(engine, savePath, "the file cannot be read: " + error.message());
        return std::nullopt;
    }
    if (size > MAX_FILE_BYTES) {
        LogFailure(engine, savePath,
                   "the file holds " + std::to_string(size) + " bytes, far more than a model");
        return std::nullopt;
    }
    std::optional<std::vector<std::uint8_t>> bytes = engine::ReadWholeFile(path);
    if (!bytes) {
        LogFailure(engine, savePath, "the file cannot be read");
    }
    return bytes;
}

bool Saver::Decode(engine::Engine& engine, const std::string& savePath,
                   const std::vector<std::uint8_t>& bytes, IData& model) {
    engine::NrbfResult<engine::NrbfRecord> record = engine::NrbfReader::Decode(bytes, model.Schema());
    if (!record.Ok()) {
        LogFailure(engine, savePath, record.Error());
        return false;
    }
    model.FromRecord(record.Value());
    return true;
}

bool Saver::CopyPending(engine::Engine& engine, const std::string& savePath, const IData& pending,
                        IData& model) {
    if (pending.Schema().className != model.Schema().className) {
        LogFailure(engine, savePath,
                   "the pending save is a " + engine::Quoted(pending.Schema().className) + ", not a " +
                       engine::Quoted(model.Schema().className));
        return false;
    }
    model.FromRecord(pending.ToRecord());
    return true;
}

void Saver::LogFailure(engine::Engine& engine, const std::string& savePath, const std::string& reason) {
    engine.GetLog().Write(engine::LogKind::Error,
                          "save " + engine::Quoted(savePath) + " counts as missing: " + reason,
                          "SaveSystem::Saver");
}

} // namespace SaveSystem
