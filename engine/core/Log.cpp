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

void Log::Write(LogKind kind, std::string message, std::string origin) {
    LogEntry entry{kind, std::move(message), std::move(origin)};
    if (_echo) {
        std::fprintf(stderr, "[%s] %s%s%s\n", LogKindName(kind).data(), entry.message.c_str(),
                     entry.origin.empty() ? "" : " at ", entry.origin.c_str());
    }
    MessageEvent.Raise(entry);
}

} // namespace engine
