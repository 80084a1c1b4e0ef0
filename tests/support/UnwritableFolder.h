#pragma once

#include "support/NotRoot.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

// Takes away the right to create files in a folder for as long as it lives, from root too (see
// NotRoot). The folder's existing files stay readable.
class UnwritableFolder {
  public:
    explicit UnwritableFolder(std::filesystem::path folder)
        : _folder(std::move(folder)), _notRoot(Locked(_folder)) {
        std::filesystem::path probe = _folder / ".probe";
        int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(probe.c_str());
            ADD_FAILURE() << "cannot make " << _folder << " unwritable";
        }
    }
    ~UnwritableFolder() {
        _notRoot.reset();
        ::chmod(_folder.c_str(), 0755);
    }
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

  private:
    static std::unique_ptr<NotRoot> Locked(const std::filesystem::path& folder) {
        ::chmod(folder.c_str(), 0555);
        return std::make_unique<NotRoot>();
    }

    std::filesystem::path _folder;
    std::unique_ptr<NotRoot> _notRoot;
};
