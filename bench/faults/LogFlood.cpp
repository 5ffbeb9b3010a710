#include "LogFlood.h"

#include "engine/text/Text.h"
#include "support/BadMessageFlooder.h"
#include "support/ScriptedCaptain.h"

#include <algorithm>
#include <unistd.h>

namespace Galeborne::Bench {

using namespace Testing;

namespace {

const std::string Region = "1/1";
constexpr useconds_t StepMicroseconds = 1000;
constexpr double PatienceSeconds = 45;
constexpr double RetrySeconds = 2;
constexpr double LeavingSeconds = 0.5;
constexpr double SampleSeconds = 10;
constexpr double Mebibyte = 1 << 20;
/// What the server writes when it lets a newcomer in.
constexpr std::string_view AcceptedLine = "accepted; connections=";

}

LogFlood::LogFlood() : testbed(Newcomers, {&Region, 1}) {}

double LogFlood::LogMebibytes() {
    return double(testbed.Server().SessionLog().size()) / Mebibyte;
}

void LogFlood::Run(double seconds, int connectionsPerSecond, int addresses) {
    floodSeconds = seconds;
    rate = connectionsPerSecond;
    addressCount = addresses;
    testbed.StartServer("galeborne-server");
    newcomerBefore = SignIn([] {});

    const Net::Address server = Net::Address::Parse("127.0.0.1", testbed.Port()).value();
    BadMessageFlooder flooder(addresses, server, connectionsPerSecond);
    logBefore = LogMebibytes();
    const double cpuBefore = testbed.Server().CpuSeconds();
    const double start = Now();
    for (double nextSample = start + SampleSeconds; Now() < start + seconds; usleep(StepMicroseconds)) {
        flooder.Update(Now());
        if (Now() < nextSample) continue;
        growth.emplace_back(Now() - start, LogMebibytes() - logBefore);
        nextSample += SampleSeconds;
    }
    serverCpuShare = (testbed.Server().CpuSeconds() - cpuBefore) / (Now() - start);
    begun = flooder.Begun();
    welcomed = flooder.Welcomed();
    logAfter = LogMebibytes();

    const auto accepted = [&] {
        return std::ranges::count_if(Text::Split(testbed.Server().SessionLog(), '\n'),
                                     [](const std::string& line) { return Text::Contains(line, AcceptedLine); });
    };
    const auto acceptedBefore = accepted();
    newcomerAfter = SignIn([] {});
    newcomerLogged = accepted() > acceptedBefore;
    for (std::string& line : Text::Split(testbed.Server().SessionLog(), '\n'))
        if (Text::Contains(line, "left out")) summaryLines.push_back(std::move(line));
}

bool LogFlood::SignIn(const std::function<void()>& meanwhile) {
    const std::string& token = testbed.Accounts()[nextAccount++ % Newcomers].accessToken;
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

std::string LogFlood::Summary() const {
    std::string summary = fmt::format(
        "Bad messages on {} connections a second from {} addresses of 127.1.0.0/16 for {:.0f} s: {} begun, {} opened "
        "by the server and sent their message ({:.0f} a second). The server took {:.0f}% of a core.\n",
        rate, addressCount, floodSeconds, begun, welcomed, welcomed / floodSeconds, serverCpuShare * 100);
    summary += fmt::format("A newcomer before the flood {}.\n", newcomerBefore ? "signed in" : "never got in");
    summary += fmt::format("The session log grew by {:.3f} MiB ({:.0f} bytes), from {:.3f} MiB to {:.3f} MiB:",
                           logAfter - logBefore, (logAfter - logBefore) * Mebibyte, logBefore, logAfter);
    for (const auto& [second, mebibytes] : growth) summary += fmt::format(" {:.0f} s {:.3f};", second, mebibytes);
    summary +=
        fmt::format("\nAfter it, a newcomer {}, and the log {} it.", newcomerAfter ? "signed in" : "never got in",
                    newcomerLogged ? "recorded" : "did not record");
    if (!summaryLines.empty()) summary += " The log said of the flood:";
    for (const std::string& line : summaryLines) summary += "\n    " + line;
    return summary;
}

void LogFlood::RequirePromises() const {
    if (logAfter - logBefore >= PromisedMebibytes)
        throw std::runtime_error("broken: what remote peers send grows the session log by under 1 MiB");
    if (!newcomerAfter || !newcomerLogged)
        throw std::runtime_error("broken: after the flood, a newcomer signs in and the log records it");
}

}
