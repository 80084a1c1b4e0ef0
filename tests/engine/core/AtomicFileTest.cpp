/*
 * Runs the file helpers against real files, links, pipes and devices in temporary folders. Reading
 * has three outcomes kept apart here: bytes, an error text, or missing. The other tests cover the
 * clean-up of temporary files by the process id in their name, and the moving of a damaged file to
 * a hidden name beside it.
 */
#include "engine/core/AtomicFile.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using ::testing::HasSubstr;

// The limit is inclusive: the 16 bytes of "sixteen bytes!!!" are read, the 17 of "seventeen
// bytes!!" are refused.
constexpr std::uintmax_t LIMIT = 16;

struct ReadCase {
    const char* name;
    // Makes the path to read inside the folder and returns it.
    std::function<std::filesystem::path(const std::filesystem::path&)> make;
    const char* error; // expected in the error, or nullptr when the file is read
};

std::filesystem::path Written(const std::filesystem::path& path, const std::string& text) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::filesystem::path Linked(const std::filesystem::path& link, const std::filesystem::path& to) {
    // The target comes first in this call and need not exist, which is how the dangling link below
    // can be made.
    std::filesystem::create_symlink(to, link);
    return link;
}

std::filesystem::path Pipe(const std::filesystem::path& path) {
    ::mkfifo(path.c_str(), 0644);
    return path;
}

// Whatever a path names, the read returns at once with the bytes of a regular file within the limit,
// or with a reason; a pipe with no writer would block for ever in a plain open, and /dev/zero would
// fill memory.
TEST(AtomicFileTest, OnlyRegularFilesWithinTheLimitAreReadAndNothingBlocks) {
    const ReadCase cases[] = {
        {"regular", [](const auto& d) { return Written(d / "a", "sixteen bytes!!!"); }, nullptr},
        {"empty", [](const auto& d) { return Written(d / "a", ""); }, nullptr},
        {"link to a regular file", [](const auto& d) { return Linked(d / "l", Written(d / "a", "x")); },
         nullptr},
        {"longer than the limit", [](const auto& d) { return Written(d / "a", "seventeen bytes!!"); },
         "longer than the 16 bytes"},
        {"folder", [](const auto& d) { return d; }, "not a regular file but a folder"},
        {"named pipe", [](const auto& d) { return Pipe(d / "p"); }, "not a regular file but a named pipe"},
        {"/dev/zero", [](const auto&) { return std::filesystem::path("/dev/zero"); },
         "not a regular file but a device"},
        {"link to /dev/zero", [](const auto& d) { return Linked(d / "z", "/dev/zero"); }, "a device"},
        {"/dev/null", [](const auto&) { return std::filesystem::path("/dev/null"); }, "a device"},
        {"a file as a folder", [](const auto& d) { return Written(d / "a", "x") / "b"; }, "Not a directory"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, since several of them use the same file name.
        TempFolder folder;
        engine::WholeFile file = engine::ReadWholeFile(c.make(folder.Path()), LIMIT);
        // A path that names something unreadable is an error, not missing, so a caller can tell a
        // damaged place from a first start.
        EXPECT_FALSE(file.missing);
        if (c.error == nullptr) {
            EXPECT_TRUE(file.bytes.has_value()) << file.error;
            EXPECT_EQ(file.error, "");
        } else {
            EXPECT_FALSE(file.bytes.has_value());
            EXPECT_THAT(file.error, HasSubstr(c.error));
        }
    }
}

// A dangling link counts as missing too, because what it points to does not exist.
TEST(AtomicFileTest, APathThatNamesNothingIsMissingNotAnError) {
    TempFolder folder;
    for (const auto& path :
         {folder.Path() / "none", Linked(folder.Path() / "dangling", folder.Path() / "gone")}) {
        engine::WholeFile file = engine::ReadWholeFile(path, LIMIT);
        EXPECT_TRUE(file.missing) << path;
        EXPECT_EQ(file.error, "");
        EXPECT_FALSE(file.bytes.has_value());
    }
}

// The id of a process that has ended, for temporary file names of a killed writer.
pid_t EndedProcess() {
    // The child leaves through _exit, so it runs none of the exit handlers and flushes none of the
    // buffers copied from the test. Waiting for it matters as well: until then the ended child
    // remains as a zombie that still holds its id.
    pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(AtomicFileTest, OnlyTemporaryFilesOfEndedWritersAreRemoved) {
    const std::string ended = std::to_string(EndedProcess());
    const std::string running = std::to_string(::getpid());
    // True marks a file that must go. Such a name is a dot, the final name, ".tmp", the writer's
    // process id, a dash and a number, with nothing after it. The two dots in the third name arise
    // because the final name, ".Wallet.damaged", begins with one itself.
    const std::pair<std::string, bool> files[] = {
        {".Wallet.tmp" + ended + "-3", true},
        {".preferences.json.tmp" + ended + "-0", true},
        {"..Wallet.damaged.tmp" + ended + "-12", true},
        {".Wallet.tmp" + running + "-0", false},
        {".preferences.json", false},
        {".Wallet.damaged", false},
        {"Wallet", false},
        {"Wallet.tmp" + ended + "-1", false}, // a save whose key looks like a temporary name
        {".Wallet.tmp" + ended, false},
        {".Wallet.tmp" + ended + "-", false},
        {".Wallet.tmpx-1", false},
        {".Wallet.tmp" + ended + "-1.bak", false},
    };
    TempFolder folder;
    for (const auto& [name, stale] : files) {
        Written(folder.Path() / name, "x");
    }
    engine::RemoveStaleTemporaryFiles(folder.Path());
    for (const auto& [name, stale] : files) {
        // Existing and stale must differ: a stale file is gone and any other is still there.
        EXPECT_NE(std::filesystem::exists(folder.Path() / name), stale) << name;
    }
}

TEST(AtomicFileTest, SettingAsideKeepsTheLatestDamagedFile) {
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "Wallet";
    EXPECT_EQ(engine::SetAsidePath(file), folder.Path() / ".Wallet.damaged");
    // The second round finds a damaged file already set aside and must replace it, so "second" is
    // what is read back below.
    for (const char* content : {"first", "second"}) {
        Written(file, content);
        // An empty result means success; otherwise it holds the reason.
        EXPECT_FALSE(engine::SetAside(file));
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    EXPECT_EQ(engine::ReadWholeFile(engine::SetAsidePath(file), LIMIT).bytes,
              std::vector<std::uint8_t>({'s', 'e', 'c', 'o', 'n', 'd'}));
    // The file was moved away in the last round, so there is nothing left to rename and the call
    // must give a reason. An empty result would become "" and fail the match.
    EXPECT_THAT(engine::SetAside(file).value_or(""), HasSubstr("rename"));
}

} // namespace
