#pragma once

#include <string>
#include <string_view>

namespace engine {

// The file name of a save key: the key itself, except that '/', NUL, a leading '.' and '%' become '%'
// and two hex digits. So every key names its own file inside the data folder, and none can name a
// temporary file or the preference file, which begin with '.'. The empty key becomes "%", which no
// other key produces.
std::string SaveFileName(std::string_view key);

} // namespace engine
