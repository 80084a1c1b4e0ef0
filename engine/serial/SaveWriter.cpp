/*
 * Hands saves from callers to one worker thread through a map of entries and a queue of keys, both
 * guarded by `_mutex`. Enqueue stores the content and wakes the worker; Run takes the oldest key,
 * and WriteNext encodes and writes it with the lock released, then reports the result. A key can
 * be queued again while its earlier save is being written, so an entry holds both contents.
 */
#include "engine/serial/SaveWriter.h"

#include "engine/core/AtomicFile.h"
#include "engine/serial/SaveFileName.h"

#include <utility>

namespace engine {

SaveWriter::SaveWriter(std::filesystem::path folder) : _folder(std::move(folder)) {
    std::error_code ignored; // An unusable folder shows up as failed writes.
    std::filesystem::create_directories(_folder, ignored);
    RemoveStaleTemporaryFiles(_folder);
    // Started last, so the thread finds the folder ready and the cleanup cannot remove a temporary
    // file of its own.
    _worker = std::thread([this] { Run(); });
}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _worker.join();
}

std::shared_future<bool> SaveWriter::Enqueue(std::string key, std::shared_ptr<const SaveContent> content) {
    std::promise<bool> done;
    std::shared_future<bool> result = done.get_future().share();
    if (!content) {
        done.set_value(false);
        return result;
    }
    {
        std::lock_guard lock(_mutex);
        auto it = _entries.try_emplace(std::move(key)).first;
        Entry& entry = it->second;
        // A key stands in `_order` once at most. A newer save takes over the content and the place
        // in line, and the earlier promises stay to be answered by the same write.
        if (!entry.queued) {
            _order.push_back(it->first);
        }
        entry.queued = std::move(content);
        entry.waiting.push_back(std::move(done));
    }
    _wake.notify_one();
    return result;
}

std::shared_ptr<const SaveContent> SaveWriter::Pending(const std::string& key) const {
    std::lock_guard lock(_mutex);
    auto it = _entries.find(key);
    if (it == _entries.end()) {
        return nullptr;
    }
    // The queued content is newer than the one being written, so it wins.
    return it->second.queued ? it->second.queued : it->second.writing;
}

std::filesystem::path SaveWriter::PathOf(std::string_view key) const {
    return _folder / SaveFileName(key);
}

void SaveWriter::Drain() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _entries.empty(); });
}

std::vector<std::string> SaveWriter::TakeFailures() {
    std::lock_guard lock(_mutex);
    return std::exchange(_failures, {});
}

void SaveWriter::Run() {
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _stopping || !_order.empty(); });
        // Stopping counts only once the queue is empty, so the destructor's join waits for the
        // remaining saves.
        if (_order.empty()) {
            return;
        }
        WriteNext(lock);
    }
}

void SaveWriter::WriteNext(std::unique_lock<std::mutex>& lock) {
    std::string key = std::move(_order.front());
    _order.pop_front();
    Entry& entry = _entries.at(key);
    // Emptying `queued` lets an Enqueue during the write put the key in line again.
    entry.writing = std::move(entry.queued);
    std::vector<std::promise<bool>> waiting = std::exchange(entry.waiting, {});
    std::shared_ptr<const SaveContent> content = entry.writing;

    // Callers can go on queueing during the slow part. New keys may rehash the map, but references
    // to its elements stay valid.
    lock.unlock();
    std::optional<std::string> error = Write(key, *content);
    lock.lock();

    // Only this thread removes entries, so `entry` is still the one of `key`.
    entry.writing.reset();
    if (!entry.queued) {
        _entries.erase(key);
    }
    if (error) {
        _failures.push_back("save \"" + key + "\" was not written: " + *error);
    }
    if (_entries.empty()) {
        _idle.notify_all();
    }
    // Promises come last, so whoever waits on the future already finds the failure recorded.
    for (std::promise<bool>& promise : waiting) {
        promise.set_value(!error);
    }
}

// Exceptions become messages here, since one leaving the thread function would end the program.
std::optional<std::string> SaveWriter::Write(const std::string& key, const SaveContent& content) const {
    try {
        std::vector<std::uint8_t> bytes = content.Encode();
        return WriteFileAtomically(PathOf(key), bytes);
    } catch (const std::exception& e) {
        return std::string(e.what());
    } catch (...) {
        return std::string("unknown error while encoding");
    }
}

} // namespace engine
