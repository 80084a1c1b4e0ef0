/*
 * Builds log entries and makes text fit to show in them. Write echoes an entry if asked to and
 * then raises MessageEvent with it; it takes the message as given, so escaping is up to the
 * caller. The escaping walks the text once, copying well-formed UTF-8 sequences whole and
 * replacing the bytes that do not belong.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

std::string_view LogKindName(LogKind kind) {
    switch (kind) {
    case LogKind::Info:
        return "info";
    case LogKind::Warning:
        return "warning";
    case LogKind::Error:
        return "error";
    case LogKind::Exception:
        return "exception";
    }
    return "info";
}

// Rethrowing is how the type behind the pointer is reached. The pointer must not be null, which
// std::rethrow_exception does not allow.
std::string ExceptionMessage(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "unknown exception";
}

namespace {

// The length of the well-formed UTF-8 sequence of two or more bytes at `at`, or 0.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    // Checked before any following byte is read: a sequence cut off by the end of the text counts
    // as malformed.
    if (length == 0 || at + length > text.size()) {
        return 0;
    }
    // The second byte's range excludes overlong forms, surrogates and code points past U+10FFFF.
    unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    if (byte(at + 1) < low || byte(at + 1) > high) {
        return 0;
    }
    for (std::size_t i = at + 2; i < at + length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

void AppendEscape(std::string& out, unsigned char byte) {
    constexpr char HEX[] = "0123456789abcdef";
    switch (byte) {
    case '\n':
        out += "\\n";
        return;
    case '\t':
        out += "\\t";
        return;
    case '\r':
        out += "\\r";
        return;
    default:
        out += "\\x";
        out += HEX[byte >> 4];
        out += HEX[byte & 0xF];
    }
}

std::string EscapedText(std::string_view text, bool quoted) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80) {
            std::size_t length = Utf8SequenceLength(text, i);
            if (length == 0) {
                // Just this one byte is escaped and the scan resumes at the next, so 0xC3 followed
                // by 'b' gives \xc3b and the 'b' is kept.
                AppendEscape(out, byte);
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        if (byte < 0x20 || byte == 0x7F) {
            AppendEscape(out, byte);
        } else {
            // Backslashes stay single in unquoted text; doubling them there would make a second
            // Escaped change the result of the first.
            if (quoted && (text[i] == '"' || text[i] == '\\')) {
                out += '\\';
            }
            out += text[i];
        }
        ++i;
    }
    return out;
}

} // namespace

std::string Escaped(std::string_view text) {
    return EscapedText(text, false);
}

std::string Quoted(std::string_view text) {
    return '"' + EscapedText(text, true) + '"';
}

void Log::Write(LogKind kind, std::string message, std::string origin) {
    LogEntry entry{kind, std::move(message), std::move(origin)};
    if (_echo) {
        // Printing data() as a C string works because LogKindName returns whole literals, which
        // end in a null byte.
        std::fprintf(stderr, "[%s] %s%s%s\n", LogKindName(kind).data(), entry.message.c_str(),
                     entry.origin.empty() ? "" : " at ", entry.origin.c_str());
    }
    // Listeners get a reference to this local entry, so one that keeps it past the call needs a
    // copy.
    MessageEvent.Raise(entry);
}

} // namespace engine
