#include "engine/core/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

namespace engine {

namespace {

std::string TemporaryName(const std::filesystem::path& target) {
    static std::atomic<unsigned> s_counter{0};
    return "." + target.filename().string() + ".tmp" + std::to_string(::getpid()) + "-" +
           std::to_string(s_counter.fetch_add(1));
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
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        return ErrnoText("fsync");
    }
    return std::nullopt;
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
    if (::close(fd) != 0 && !error) {
        error = ErrnoText("close");
    }
    if (!error && ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = ErrnoText("rename");
    }
    if (error) {
        ::unlink(temporary.c_str());
    }
    return error;
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace engine
