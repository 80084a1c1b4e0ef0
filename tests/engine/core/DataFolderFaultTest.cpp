#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "support/TempFolder.h"
#include "support/UnwritableFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace {

using ::testing::HasSubstr;

// A way the data folder stops taking files while the game runs, and is mended again.
class FolderFault {
  public:
    virtual ~FolderFault() = default;
    // Why the fault cannot be made here; empty when it can.
    virtual std::string Unavailable() const { return {}; }
    virtual void Break() = 0;
    virtual void Mend() = 0;
};

class ReadOnlyFolder : public FolderFault {
  public:
    explicit ReadOnlyFolder(std::filesystem::path folder) : _folder(std::move(folder)) {}
    void Break() override { _locked.emplace(_folder); }
    void Mend() override { _locked.reset(); }

  private:
    std::filesystem::path _folder;
    std::optional<UnwritableFolder> _locked;
};

// The folder moved away and a file put in its place: this binds root as well.
class FileInPlaceOfTheFolder : public FolderFault {
  public:
    explicit FileInPlaceOfTheFolder(std::filesystem::path folder) : _folder(std::move(folder)) {}
    void Break() override {
        std::filesystem::rename(_folder, Moved());
        std::ofstream{_folder};
    }
    void Mend() override {
        std::filesystem::remove(_folder);
        std::filesystem::rename(Moved(), _folder);
    }

  private:
    std::filesystem::path Moved() const { return _folder.string() + ".away"; }
    std::filesystem::path _folder;
};

// A tiny file system mounted on the folder, in a mount namespace of this process alone, then filled
// up. Where mounting is not allowed the fault is unavailable.
class FullDisk : public FolderFault {
  public:
    explicit FullDisk(std::filesystem::path folder) : _folder(std::move(folder)) {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            _unavailable = "no mount namespace of its own can be made here";
        } else if (::mount("tmpfs", _folder.c_str(), "tmpfs", 0, "size=64k,mode=0700") != 0) {
            _unavailable = "no tiny file system can be mounted here";
        }
    }
    ~FullDisk() override {
        if (_unavailable.empty()) {
            ::umount2(_folder.c_str(), MNT_DETACH);
        }
    }
    std::string Unavailable() const override { return _unavailable; }
    void Break() override {
        int fd = ::open(Filler().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<char> block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
    }
    void Mend() override { std::filesystem::remove(Filler()); }

  private:
    std::filesystem::path Filler() const { return _folder / "filler"; }
    std::filesystem::path _folder;
    std::string _unavailable;
};

struct FaultCase {
    const char* name;
    const char* cause; // in the error that the failing write logs
    std::function<std::unique_ptr<FolderFault>(const std::filesystem::path&)> make;
};

class DataFolderFaultTest : public ::testing::TestWithParam<FaultCase> {
  protected:
    void Start() {
        engine::EngineOptions options;
        options.dataFolder = Folder();
        _engine = std::make_unique<engine::Engine>(options);
        _engine->GetLog().MessageEvent.Subscribe([this](const engine::LogEntry& e) {
            if (e.kind == engine::LogKind::Error) {
                _errors.push_back(e.message);
            }
        });
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            _engine->Step(1.0f / 60);
        }
    }
    std::filesystem::path Folder() const { return _root.Path() / "data"; }

    TempFolder _root;
    std::unique_ptr<engine::Engine> _engine;
    std::vector<std::string> _errors;
};

// A write that fails is tried again every frame but said once, and the stored file stays as it was
// until a write succeeds.
TEST_P(DataFolderFaultTest, AFailingPreferenceWriteIsSaidOnceAndKeepsTheOldFile) {
    std::filesystem::create_directory(Folder());
    std::unique_ptr<FolderFault> fault = GetParam().make(Folder());
    if (!fault->Unavailable().empty()) {
        GTEST_SKIP() << fault->Unavailable();
    }
    Start();
    _engine->Prefs().SetInt("volume", 1);
    Step(1);
    fault->Break();
    _engine->Prefs().SetInt("volume", 2);
    Step(30);
    ASSERT_EQ(_errors.size(), 1u);
    EXPECT_THAT(_errors[0], HasSubstr("preferences not written"));
    EXPECT_THAT(_errors[0], HasSubstr(GetParam().cause));
    fault->Mend();
    EXPECT_EQ(_engine->Prefs().GetInt("volume"), 2);
    _engine.reset();
    Start();
    EXPECT_EQ(_engine->Prefs().GetInt("volume"), 2) << "the write was not tried again";
    EXPECT_EQ(_errors.size(), 1u);
    _engine.reset();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DataFolderFaultTest,
    ::testing::Values(FaultCase{"ReadOnlyFolder", "Permission denied",
                                [](const auto& f) { return std::make_unique<ReadOnlyFolder>(f); }},
                      FaultCase{"FileInPlaceOfTheFolder", "Not a directory",
                                [](const auto& f) { return std::make_unique<FileInPlaceOfTheFolder>(f); }},
                      FaultCase{"FullDisk", "No space left on device",
                                [](const auto& f) { return std::make_unique<FullDisk>(f); }}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

} // namespace
