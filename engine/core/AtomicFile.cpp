/*
 * Writes, reads and sets aside whole files with POSIX calls, reporting failures of these as text.
 * A write goes to a uniquely named temporary file beside the target, is flushed, closed and
 * renamed over it, and then the folder is flushed; this order is what keeps a half-written file
 * from taking the target's name. The process id in the temporary name lets a later cleanup tell
 * abandoned files from those still being written.
 */
#include "engine/core/AtomicFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr std::string_view TEMPORARY_MARK = ".tmp";

// "." + the target's name + ".tmp" + the writer's process id + "-" + a count.
std::string TemporaryName(const std::filesystem::path& target) {
    // The count keeps writes by one process apart: for save.dat, process 412 makes
    // .save.dat.tmp412-0, then .save.dat.tmp412-1.
    static std::atomic<unsigned> s_counter{0};
    return "." + target.filename().string() + std::string(TEMPORARY_MARK) + std::to_string(::getpid()) + "-" +
           std::to_string(s_counter.fetch_add(1));
}

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The process id in a name made by TemporaryName, or nothing for any other name.
std::optional<pid_t> WriterOfTemporary(std::string_view name) {
    // The target's own name may contain the mark, so the last one counts.
    std::size_t mark = name.rfind(TEMPORARY_MARK);
    if (name.empty() || name.front() != '.' || mark == std::string_view::npos || mark < 2) {
        return std::nullopt;
    }
    std::string_view tail = name.substr(mark + TEMPORARY_MARK.size());
    std::size_t dash = tail.find('-');
    // At most nine digits are taken, so the number fits both stol and a 32-bit process id.
    if (dash == std::string_view::npos || !AllDigits(tail.substr(0, dash)) ||
        !AllDigits(tail.substr(dash + 1)) || dash > 9) {
        return std::nullopt;
    }
    return static_cast<pid_t>(std::stol(std::string(tail.substr(0, dash))));
}

bool IsRunning(pid_t pid) {
    // Signal 0 sends nothing and only tests for the process; EPERM means it exists but may not be
    // signalled from here.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

std::string ErrnoText(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

std::optional<std::string> WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return ErrnoText("write");
        }
        // A write may take fewer bytes than asked, so the next one carries on from here.
        done += static_cast<std::size_t>(n);
    }
    // Flushed before the caller renames, or a power loss could leave the new name on incomplete
    // content.
    if (::fsync(fd) != 0) {
        return ErrnoText("fsync");
    }
    return std::nullopt;
}

// Best effort: a folder that cannot be flushed still has the new name, only less surely after a
// power loss.
void FlushFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which means the current folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a named pipe";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "a device";
}

std::string TooLong(std::uintmax_t maxBytes) {
    return "longer than the " + std::to_string(maxBytes) + " bytes such a file may hold";
}

// Reads one byte more than allowed, so that a file growing while it is read is still refused.
void ReadUpTo(int fd, std::uintmax_t maxBytes, WholeFile& result) {
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[64 * 1024];
    // With a limit of 100, a 100-byte file goes round again and ends on the read of 0; a 101-byte
    // one leaves the loop and is refused.
    while (bytes.size() <= maxBytes) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            result.error = ErrnoText("read");
            return;
        }
        if (n == 0) {
            result.bytes = std::move(bytes);
            return;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    result.error = TooLong(maxBytes);
}

} // namespace

std::optional<std::string> WriteFileAtomically(const std::filesystem::path& target,
                                               std::span<const std::uint8_t> bytes) {
    std::filesystem::path temporary = target.parent_path() / TemporaryName(target);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return ErrnoText("open");
    }
    std::optional<std::string> error = WriteAll(fd, bytes);
    // Closed even after a failed write, whose error is kept as the first cause.
    if (::close(fd) != 0 && !error) {
        error = ErrnoText("close");
    }
    if (!error && ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = ErrnoText("rename");
    }
    if (error) {
        ::unlink(temporary.c_str());
        return error;
    }
    // A rename is a change of the folder: without this a power loss could bring the old name back.
    FlushFolder(target.parent_path());
    return std::nullopt;
}

WholeFile ReadWholeFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    WholeFile result;
    // Not blocking: opening a named pipe with no writer would wait for one for ever.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // Only a path that names nothing counts as missing; a refused permission, for one, is an
        // error.
        result.missing = errno == ENOENT;
        result.error = result.missing ? "" : ErrnoText("open");
        return result;
    }
    struct stat info {};
    // Asked of the open descriptor, not the path, so the file checked is the one read.
    if (::fstat(fd, &info) != 0) {
        result.error = ErrnoText("fstat");
    } else if (!S_ISREG(info.st_mode)) {
        result.error = std::string("not a regular file but ") + KindOf(info.st_mode);
    } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        result.error = TooLong(maxBytes);
    } else {
        ReadUpTo(fd, maxBytes, result);
    }
    ::close(fd);
    return result;
}

std::filesystem::path SetAsidePath(const std::filesystem::path& file) {
    return file.parent_path() / ("." + file.filename().string() + ".damaged");
}

std::optional<std::string> SetAside(const std::filesystem::path& file) {
    if (::rename(file.c_str(), SetAsidePath(file).c_str()) != 0) {
        return ErrnoText("rename");
    }
    FlushFolder(file.parent_path());
    return std::nullopt;
}

void RemoveStaleTemporaryFiles(const std::filesystem::path& folder) {
    std::error_code error;
    // A folder that cannot be opened gives an empty range here instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::optional<pid_t> writer = WriterOfTemporary(entry.path().filename().string());
        // If another process has since taken the id, the file stays until a cleanup after that
        // process ends.
        if (writer && !IsRunning(*writer)) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

} // namespace engine
