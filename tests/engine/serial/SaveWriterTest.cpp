/*
 * Runs SaveWriter against real files in a temporary folder and checks what ends up on disk, what
 * is reported and in what order saves are encoded. The writer encodes on its own thread, so a test
 * waits with Drain or a future before it looks at files or at the list of encoded texts, which has
 * no lock. Where a test must act while a save is in progress, a gate holds the writer inside
 * Encode until the test lets it go.
 */
#include "engine/serial/SaveWriter.h"

#include "engine/core/AtomicFile.h"
#include "support/TempFolder.h"
#include "support/UnwritableFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <latch>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

// A save whose bytes are a text. It can hold the writer inside Encode until released, record the
// order of encodes or fail.
class TextContent : public SaveContent {
  public:
    // Each latch counts down once and cannot be reset, so a gate serves a single Encode call. The
    // test waits on entered and counts down released; Encode does the reverse.
    struct Gate {
        std::latch entered{1};
        std::latch released{1};
    };

    explicit TextContent(std::string text, std::vector<std::string>* encoded = nullptr, Gate* gate = nullptr)
        : _text(std::move(text)), _encoded(encoded), _gate(gate) {}

    // The text is recorded before the throw, so a failing encode would still show in the list.
    std::vector<std::uint8_t> Encode() const override {
        if (_gate != nullptr) {
            _gate->entered.count_down();
            _gate->released.wait();
        }
        if (_encoded != nullptr) {
            _encoded->push_back(_text); // Only the writer's thread encodes.
        }
        if (_text == "throw") {
            throw std::runtime_error("encoder gave up");
        }
        return std::vector<std::uint8_t>(_text.begin(), _text.end());
    }

  private:
    std::string _text;
    std::vector<std::string>* _encoded;
    Gate* _gate;
};

std::shared_ptr<const SaveContent> Text(std::string text, std::vector<std::string>* encoded = nullptr,
                                        TextContent::Gate* gate = nullptr) {
    return std::make_shared<TextContent>(std::move(text), encoded, gate);
}

// A missing file gives "(no file)" and an empty one gives "", so a failed comparison tells the two
// apart.
std::string FileText(const std::filesystem::path& path) {
    std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(path, 1 << 26).bytes;
    return bytes ? std::string(bytes->begin(), bytes->end()) : "(no file)";
}

std::vector<std::string> FileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator promises no order, so the names are sorted to compare with a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SaveWriterTest, EachKeyGetsItsOwnFileAndNothingElseIsLeft) {
    TempFolder folder;
    SaveWriter writer(folder.Path());
    const std::vector<std::string> keys = {"Player (1)", "a/b", ".hidden", "100%"};
    for (const std::string& key : keys) {
        writer.Enqueue(key, Text("value of " + key));
    }
    writer.Drain();
    for (const std::string& key : keys) {
        EXPECT_EQ(FileText(writer.PathOf(key)), "value of " + key);
        EXPECT_EQ(writer.PathOf(key).parent_path(), folder.Path());
    }
    // The whole folder is compared, so a leftover temporary file would fail here too. The order is
    // by byte: '%', '1', 'P', 'a'.
    EXPECT_EQ(FileNames(folder.Path()),
              (std::vector<std::string>{"%2Ehidden", "100%25", "Player (1)", "a%2Fb"}));
    EXPECT_TRUE(writer.TakeFailures().empty());
}

TEST(SaveWriterTest, ANewerSaveReplacesOneNotYetWritten) {
    TempFolder folder;
    SaveWriter writer(folder.Path());
    std::vector<std::string> encoded;
    TextContent::Gate gate;
    writer.Enqueue("busy", Text("busy", &encoded, &gate));
    // Once the writer is inside this encode it cannot take another save, so the three saves of
    // "key" below are sure to meet in the queue.
    gate.entered.wait();

    std::vector<std::shared_future<bool>> done;
    for (const char* value : {"first", "second", "third"}) {
        done.push_back(writer.Enqueue("key", Text(value, &encoded)));
    }
    std::shared_ptr<const SaveContent> pending = writer.Pending("key");
    // The release has to come before Drain, which would otherwise wait for a save that cannot
    // finish. Drain in turn must return before the gate and the list go, as both are destroyed
    // before the writer.
    gate.released.count_down();
    writer.Drain();

    EXPECT_EQ(encoded, (std::vector<std::string>{"busy", "third"}));
    EXPECT_EQ(FileText(writer.PathOf("key")), "third");
    ASSERT_NE(pending, nullptr);
    // This Encode runs on the test's thread and appends "third" to the list once more, so the list
    // is checked before it.
    EXPECT_EQ(pending->Encode(), (std::vector<std::uint8_t>{'t', 'h', 'i', 'r', 'd'}));
    for (const std::shared_future<bool>& future : done) {
        EXPECT_TRUE(future.get()) << "a replaced save is done when its successor is written";
    }
}

TEST(SaveWriterTest, ASaveBeingWrittenStaysPendingUntilItIsOnDisk) {
    TempFolder folder;
    SaveWriter writer(folder.Path());
    TextContent::Gate gate;
    std::shared_ptr<const SaveContent> content = Text("slow", nullptr, &gate);
    writer.Enqueue("key", content);
    gate.entered.wait();
    // The pointers are compared, so Pending must hand back the very object that was queued, not an
    // equal copy.
    EXPECT_EQ(writer.Pending("key"), content);
    EXPECT_EQ(writer.Pending("other"), nullptr);
    gate.released.count_down();
    writer.Drain();
    EXPECT_EQ(writer.Pending("key"), nullptr);
    EXPECT_EQ(FileText(writer.PathOf("key")), "slow");
}

TEST(SaveWriterTest, SavesOfOneKeyAreWrittenInCallOrder) {
    TempFolder folder;
    SaveWriter writer(folder.Path());
    std::vector<std::string> encoded;
    for (int i = 0; i < 200; ++i) {
        // Starting at 1000 keeps the texts at four digits, so sorting them as strings is sorting
        // them by number. A save may be replaced before it is written, so gaps are allowed: the
        // test asks for rising order and for "1199" at the end.
        writer.Enqueue("key", Text(std::to_string(1000 + i), &encoded));
        writer.Enqueue("other" + std::to_string(i % 7), Text("x"));
    }
    writer.Drain();
    std::vector<std::string> ofKey;
    std::copy_if(encoded.begin(), encoded.end(), std::back_inserter(ofKey), [](auto& v) { return v != "x"; });
    EXPECT_TRUE(std::is_sorted(ofKey.begin(), ofKey.end()));
    EXPECT_EQ(ofKey.back(), "1199");
    EXPECT_EQ(FileText(writer.PathOf("key")), "1199");
}

TEST(SaveWriterTest, AFailedWriteKeepsTheOldFileAndIsReportedOnce) {
    TempFolder folder;
    SaveWriter writer(folder.Path());
    writer.Enqueue("Level1", Text("old content"));
    writer.Drain();
    {
        UnwritableFolder locked(folder.Path());
        std::shared_future<bool> done = writer.Enqueue("Level1", Text("new content"));
        // Waiting for the future inside the block makes sure the write is tried while the folder
        // is still locked.
        EXPECT_FALSE(done.get());
        writer.Drain();
    }
    EXPECT_EQ(FileText(writer.PathOf("Level1")), "old content");
    std::vector<std::string> failures = writer.TakeFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("\"Level1\""), std::string::npos) << failures[0];
    EXPECT_NE(failures[0].find("Permission denied"), std::string::npos) << failures[0];
    EXPECT_EQ(failures[0].find("content"), std::string::npos) << "a failure never shows the values";
    EXPECT_TRUE(writer.TakeFailures().empty());
    EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"Level1"});
}

TEST(SaveWriterTest, AnEncoderThatThrowsIsAFailureNotACrash) {
    TempFolder folder;
    SaveWriter writer(folder.Path());
    // The future has to hold false: if it held the exception instead, get() would rethrow it here
    // and fail the test.
    EXPECT_FALSE(writer.Enqueue("key", Text("throw")).get());
    writer.Drain();
    std::vector<std::string> failures = writer.TakeFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("encoder gave up"), std::string::npos) << failures[0];
    EXPECT_FALSE(std::filesystem::exists(writer.PathOf("key")));
}

TEST(SaveWriterTest, DestroyingTheWriterWritesEverythingQueued) {
    TempFolder folder;
    {
        // There is no Drain here on purpose of the check: leaving the block runs the destructor
        // with saves possibly still queued, and it must write them before it returns.
        SaveWriter writer(folder.Path());
        for (int i = 0; i < 50; ++i) {
            writer.Enqueue("key" + std::to_string(i), Text(std::to_string(i)));
        }
    }
    SaveWriter reader(folder.Path());
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(FileText(reader.PathOf("key" + std::to_string(i))), std::to_string(i));
    }
}

} // namespace
} // namespace engine
