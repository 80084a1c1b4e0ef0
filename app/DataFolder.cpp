/*
 * Builds the path from the environment without creating the folder; an empty variable counts as
 * unset, and without HOME the path starts at the working directory.
 */
#include "app/DataFolder.h"

#include <cstdlib>

std::filesystem::path DefaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) {
        return std::filesystem::path(xdg) / "tycoon";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "tycoon";
}
