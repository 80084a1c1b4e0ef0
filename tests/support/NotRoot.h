#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

// Permission bits do not stop the superuser, so a test run as root gives up its effective user id
// for as long as this lives (for every thread of the process); other users are not changed.
class NotRoot {
  public:
    static constexpr uid_t NOBODY = 65534;

    NotRoot() {
        if (::geteuid() == 0) {
            _dropped = ::seteuid(NOBODY) == 0;
        }
    }
    ~NotRoot() {
        if (_dropped && ::seteuid(0) != 0) {
            ADD_FAILURE() << "cannot take back the superuser's rights";
        }
    }
    NotRoot(const NotRoot&) = delete;
    NotRoot& operator=(const NotRoot&) = delete;

  private:
    bool _dropped = false;
};
