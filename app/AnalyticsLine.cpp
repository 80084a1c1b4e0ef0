/*
 * Formats the analytics client's counts by event name as one report line, treating an engine
 * without that module the same as one that has counted nothing.
 */
#include "app/AnalyticsLine.h"

#include "engine/services/MobileAnalyticsClient.h"

std::string AnalyticsLine(const engine::Engine& engine) {
    const auto* client = engine.FindModule<engine::MobileAnalyticsClient>();
    std::string line = "analytics:";
    if (!client || client->ReportCounts().empty()) {
        return line + " none\n";
    }
    const char* separator = " ";
    for (const auto& [name, count] : client->ReportCounts()) {
        line += separator + name + " " + std::to_string(count);
        separator = ", ";
    }
    return line + "\n";
}
