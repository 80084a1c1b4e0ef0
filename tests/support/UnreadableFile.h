#pragma once

#include "support/NotRoot.h"

#include <filesystem>
#include <memory>
#include <sys/stat.h>

// Takes away every right to a file for as long as it lives, from root too (see NotRoot). Its folder
// is opened to everyone meanwhile, so the file can still be renamed or replaced by whoever tries.
class UnreadableFile {
  public:
    explicit UnreadableFile(std::filesystem::path file) : _file(std::move(file)) {
        ::chmod(_file.c_str(), 0);
        ::chmod(_file.parent_path().c_str(), 0777);
        _notRoot = std::make_unique<NotRoot>();
    }
    ~UnreadableFile() {
        _notRoot.reset();
        ::chmod(_file.parent_path().c_str(), 0700);
        ::chmod(_file.c_str(), 0644);
    }
    UnreadableFile(const UnreadableFile&) = delete;
    UnreadableFile& operator=(const UnreadableFile&) = delete;

  private:
    std::filesystem::path _file;
    std::unique_ptr<NotRoot> _notRoot;
};
