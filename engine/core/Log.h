#pragma once

#include "engine/core/Event.h"

#include <exception>
#include <string>
#include <string_view>

namespace engine {

enum class LogKind { Info, Warning, Error, Exception };

std::string_view LogKindName(LogKind kind);

// The message of an exception in flight, for the log.
std::string ExceptionMessage(std::exception_ptr error);
// `text` as a log line may show it: control bytes and bytes that are not part of well-formed UTF-8
// become escapes (\n, \t, \r, \xNN), so that file content can neither break a line nor reach a
// terminal as a control sequence. Escaping twice changes nothing.
std::string Escaped(std::string_view text);
// `text` escaped, its backslashes and double quotes too, in double quotes, as log lines show names
// and keys.
std::string Quoted(std::string_view text);

struct LogEntry {
    LogKind kind = LogKind::Info;
    std::string message;
    std::string origin;
};

// The engine log. Main thread only: background work hands its messages to the main thread first.
class Log {
  public:
    void Write(LogKind kind, std::string message, std::string origin = {});
    void Info(std::string message) { Write(LogKind::Info, std::move(message)); }
    void Warning(std::string message) { Write(LogKind::Warning, std::move(message)); }
    void Error(std::string message) { Write(LogKind::Error, std::move(message)); }
    void Exception(std::string message, std::string origin) {
        Write(LogKind::Exception, std::move(message), std::move(origin));
    }

    // Echo every entry to standard error (the players turn this on; tests leave it off).
    void SetEcho(bool echo) { _echo = echo; }

    Event<const LogEntry&> MessageEvent;

  private:
    bool _echo = false;
};

} // namespace engine
