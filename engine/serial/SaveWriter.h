#pragma once

#include "engine/serial/SaveContent.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

// Writes save files on one background thread, so the game never waits for the disk. Each key keeps
// at most one save waiting: a newer one replaces it, which keeps the last call's values and the call
// order of one key. Every file is replaced atomically, so a crash leaves the old or the new content.
class SaveWriter {
  public:
    // Creates the folder if needed and clears it of temporary files left by killed writers.
    explicit SaveWriter(std::filesystem::path folder);
    // Writes everything still waiting, then stops the thread.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Queues `content` for the file of `key`. The future turns true once these values (or a newer
    // save's) are on disk, false if that write failed; nobody has to wait for it.
    std::shared_future<bool> Enqueue(std::string key, std::shared_ptr<const SaveContent> content);
    // The newest save of `key` that is not on disk yet, so that a load sees its own writes.
    std::shared_ptr<const SaveContent> Pending(const std::string& key) const;
    std::filesystem::path PathOf(std::string_view key) const;

    // Blocks until every queued save is written.
    void Drain();
    // The failures since the last call, one message each naming the key and the error.
    std::vector<std::string> TakeFailures();
    const std::filesystem::path& Folder() const { return _folder; }

  private:
    struct Entry {
        std::shared_ptr<const SaveContent> queued;
        std::vector<std::promise<bool>> waiting;
        std::shared_ptr<const SaveContent> writing;
    };

    void Run();
    void WriteNext(std::unique_lock<std::mutex>& lock);
    std::optional<std::string> Write(const std::string& key, const SaveContent& content) const;

    std::filesystem::path _folder;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    // A key has an entry while a save of it is queued or being written.
    std::unordered_map<std::string, Entry> _entries;
    // Keys with a queued save, oldest first.
    std::deque<std::string> _order;
    std::vector<std::string> _failures;
    bool _stopping = false;
    std::thread _worker;
};

} // namespace engine
