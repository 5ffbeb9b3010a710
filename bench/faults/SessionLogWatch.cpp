#include "SessionLogWatch.h"

#include "engine/text/Text.h"
#include "local_backend/Database.h"
#include "support/ScriptedCaptain.h"

#include <algorithm>
#include <unistd.h>

namespace Galeborne::Bench {

using namespace Testing;

namespace {

constexpr useconds_t StepMicroseconds = 1000;
constexpr double PatienceSeconds = 45;
constexpr double RetrySeconds = 2;
constexpr double LeavingSeconds = 0.5;
constexpr double SampleSeconds = 10;
constexpr double Mebibyte = 1 << 20;
/// What the server writes when it lets a captain in.
constexpr std::string_view AcceptedLine = "accepted; connections=";

}

double SessionLogWatch::LogMebibytes() const {
    return double(testbed.Server().SessionLog().size()) / Mebibyte;
}

SessionLogWatch::EventStore SessionLogWatch::Events() const {
    const Files::Path file = testbed.Folder() / "galeborne.sqlite";
    LocalBackend::Database database(file);
    const double pages =
        double(database.Number("PRAGMA page_count").value_or(0) - database.Number("PRAGMA freelist_count").value_or(0));
    return {.events = database.Number("SELECT count(*) FROM audit_events").value_or(0),
            .mebibytes =
                double(database.Number("SELECT coalesce(sum(length(id) + length(json) + 8), 0) FROM audit_events")
                           .value_or(0)) /
                Mebibyte,
            .fileMebibytes = pages * double(database.Number("PRAGMA page_size").value_or(0)) / Mebibyte};
}

SessionLogWatch::EventStore SessionLogWatch::EventGrowth() const {
    return {.events = eventsAfter.events - eventsBefore.events,
            .mebibytes = eventsAfter.mebibytes - eventsBefore.mebibytes,
            .fileMebibytes = eventsAfter.fileMebibytes - eventsBefore.fileMebibytes};
}

void SessionLogWatch::Measure(double seconds, const std::function<void()>& step) {
    eventsBefore = Events();
    logBefore = LogMebibytes();
    const double cpuBefore = testbed.Server().CpuSeconds();
    const double start = Now();
    for (double nextSample = start + SampleSeconds; Now() < start + seconds; usleep(StepMicroseconds)) {
        step();
        if (Now() < nextSample) continue;
        growth.emplace_back(Now() - start, LogMebibytes() - logBefore);
        nextSample += SampleSeconds;
    }
    serverCpuShare = (testbed.Server().CpuSeconds() - cpuBefore) / (Now() - start);
    logAfter = LogMebibytes();
    eventsAfter = Events();
}

bool SessionLogWatch::SignIn(const std::string& token, const std::function<void()>& meanwhile) {
    for (const double end = Now() + PatienceSeconds; Now() < end;) {
        ScriptedCaptain newcomer(token, {.port = testbed.Port(), .record = false, .clock = Now});
        for (; newcomer.IsActive() && !newcomer.verdict; usleep(StepMicroseconds)) {
            meanwhile();
            newcomer.Update();
        }
        if (newcomer.verdict && newcomer.verdict->Success) {
            newcomer.Disconnect();
            for (const double leftAt = Now() + LeavingSeconds; Now() < leftAt; usleep(StepMicroseconds)) {
                meanwhile();
                newcomer.Update();
            }
            return true;
        }
        for (const double retryAt = Now() + RetrySeconds; Now() < retryAt; usleep(StepMicroseconds)) meanwhile();
    }
    return false;
}

void SessionLogWatch::SignInNewcomer(const std::string& token) {
    const auto accepted = [&] {
        return std::ranges::count_if(Text::Split(testbed.Server().SessionLog(), '\n'),
                                     [](const std::string& line) { return Text::Contains(line, AcceptedLine); });
    };
    const auto acceptedBefore = accepted();
    newcomerAfter = SignIn(token, [] {});
    newcomerLogged = accepted() > acceptedBefore;
    for (std::string& line : Text::Split(testbed.Server().SessionLog(), '\n'))
        if (Text::Contains(line, "left out")) countLines.push_back(std::move(line));
}

std::string SessionLogWatch::Summary(std::string_view flood, std::optional<double> minutes) const {
    const double bytes = Growth() * Mebibyte;
    std::string summary = fmt::format(
        "The session log grew by {:.3f} MiB ({:.0f} bytes{}), from {:.3f} MiB to {:.3f} MiB:", Growth(), bytes,
        minutes ? fmt::format(", {:.0f} bytes a minute", bytes / *minutes) : "", logBefore, logAfter);
    for (const auto& [second, mebibytes] : growth) summary += fmt::format(" {:.0f} s {:.3f};", second, mebibytes);
    const EventStore events = EventGrowth();
    summary += fmt::format("\nThe backend's event store grew by {} events, {:.3f} MiB ({:.3f} MiB of its file), to {} "
                           "events.",
                           events.events, events.mebibytes, events.fileMebibytes, eventsAfter.events);
    summary +=
        fmt::format("\nAfter it, a newcomer {}, and the log {} it.", newcomerAfter ? "signed in" : "never got in",
                    newcomerLogged ? "recorded" : "did not record");
    if (!countLines.empty()) summary += fmt::format(" The log said of the {}:", flood);
    for (const std::string& line : countLines) summary += "\n    " + line;
    return summary;
}

}
