/*
 * Numbers handlers and reports the exceptions they let escape, to the log or, with no current
 * engine or during another report on this thread, to standard error.
 */
#include "engine/core/Event.h"

#include "engine/core/Engine.h"

#include <atomic>
#include <cstdio>

namespace engine {

std::uint64_t NextHandlerToken() {
    // Starts at 1 because HandlerKey reads token 0 as a member handler.
    static std::atomic<std::uint64_t> s_next{1};
    return s_next.fetch_add(1);
}

void ReportHandlerException(std::exception_ptr error) {
    // A log listener that throws must not report itself for ever.
    static thread_local bool s_reporting = false;
    std::string message = ExceptionMessage(error);
    Engine* engine = Engine::Current();
    if (s_reporting || !engine) {
        std::fprintf(stderr, "[exception] %s in an event handler\n", message.c_str());
        return;
    }
    s_reporting = true;
    engine->GetLog().Exception(message, "event handler");
    s_reporting = false;
}

} // namespace engine
