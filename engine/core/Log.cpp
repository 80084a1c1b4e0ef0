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

std::string ExceptionMessage(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "unknown exception";
}

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

void Log::Write(LogKind kind, std::string message, std::string origin) {
    LogEntry entry{kind, std::move(message), std::move(origin)};
    if (_echo) {
        std::fprintf(stderr, "[%s] %s%s%s\n", LogKindName(kind).data(), entry.message.c_str(),
                     entry.origin.empty() ? "" : " at ", entry.origin.c_str());
    }
    MessageEvent.Raise(entry);
}

} // namespace engine
