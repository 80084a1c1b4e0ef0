/*
 * Checks how SaveFileName turns a save's key into a file name: first exact results from a table,
 * then that a set of awkward keys gives names that differ and hold no slash, null or leading dot.
 */
#include "engine/serial/SaveFileName.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace engine {
namespace {

using namespace std::string_literals;

TEST(SaveFileNameTest, KeysStayReadableAndOnlyUnsafeCharactersAreEscaped) {
    struct Case {
        std::string key;
        std::string fileName;
    };
    // The percent sign is escaped too, so the key "%2F" becomes "%252F" and cannot meet "/", which
    // becomes "%2F". An empty key gets a lone "%", while a percent sign in a key gives "%25".
    const std::vector<Case> cases = {
        {"Player (1)", "Player (1)"},
        {"-12345Storage", "-12345Storage"},
        {"Level1", "Level1"},
        {"a/b", "a%2Fb"},
        {"/", "%2F"},
        {".preferences.json", "%2Epreferences.json"},
        {"..", "%2E."},
        {"a.b.", "a.b."},
        {"100%", "100%25"},
        {"%2F", "%252F"},
        {"nul\0here"s, "nul%00here"},
        {"", "%"},
        {"\xC3\xBC", "\xC3\xBC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(SaveFileName(c.key), c.fileName);
    }
}

TEST(SaveFileNameTest, NoTwoKeysShareAFileAndNoneNamesAHiddenOne) {
    const std::vector<std::string> keys = {
        "a/b", "a%2Fb", "a%b", "a%25b", ".x", "%2Ex", "%x", "x", "", "%", "\0"s, "%00", "/", "%2F", "..", ".",
    };
    std::set<std::string> names;
    for (const std::string& key : keys) {
        std::string name = SaveFileName(key);
        EXPECT_TRUE(names.insert(name).second) << "two keys map to " << name;
        EXPECT_NE(name.front(), '.') << name;
        EXPECT_EQ(name.find('/'), std::string::npos) << name;
        EXPECT_EQ(name.find('\0'), std::string::npos) << name;
    }
}

} // namespace
} // namespace engine
