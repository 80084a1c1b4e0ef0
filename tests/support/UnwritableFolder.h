#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

// Takes away the right to create files in a folder for as long as it lives. Permission bits do not
// stop the superuser, so a test run as root also gives up its effective user id meanwhile (for every
// thread of the process). The folder's existing files stay readable.
class UnwritableFolder {
  public:
    static constexpr uid_t NOBODY = 65534;

    explicit UnwritableFolder(std::filesystem::path folder) : _folder(std::move(folder)) {
        ::chmod(_folder.c_str(), 0555);
        if (::geteuid() == 0) {
            _droppedRoot = ::seteuid(NOBODY) == 0;
        }
        std::filesystem::path probe = _folder / ".probe";
        int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(probe.c_str());
            ADD_FAILURE() << "cannot make " << _folder << " unwritable";
        }
    }
    ~UnwritableFolder() {
        if (_droppedRoot && ::seteuid(0) != 0) {
            ADD_FAILURE() << "cannot take back the superuser's rights";
        }
        ::chmod(_folder.c_str(), 0755);
    }
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

  private:
    std::filesystem::path _folder;
    bool _droppedRoot = false;
};
