#include "HandshakeFlood.h"

#include "engine/core/Random.h"
#include "engine/http/Http.h"
#include "engine/text/Text.h"
#include "online/backend/GaleborneApiConfiguration.h"
#include "support/HandshakeFlooder.h"
#include "support/ScriptedCaptain.h"

#include <algorithm>
#include <unistd.h>

namespace Galeborne::Bench {

using namespace Testing;

namespace {

const std::string Region = "1/1";
constexpr const char* FloodingHost = "127.0.0.2";
constexpr useconds_t StepMicroseconds = 1000;
/// What a captain may have to wait for while another address floods the server.
constexpr double PromisedSeconds = 5;
/// Long enough for three of the game's reconnection attempts.
constexpr double PatienceSeconds = 45;
/// The waits of the game's reconnection after a failed attempt: the first, the second, and every later one.
constexpr double RetryWaits[] = {2, 5, 15};
constexpr double PauseBetweenNewcomers = 0.5;
constexpr double LeavingSeconds = 0.5;
constexpr double FloodHeadStart = 2;
/// What each flooding connection sends, when it sends a token: the backend refuses it.
constexpr const char* MadeUpToken = "made-up-token";
/// How long the backend takes to answer the server, when the flood sends tokens: a backend far enough away for a flood
/// to have the most checks under way that the server allows.
constexpr double FarBackendSeconds = 0.2;
/// What the server writes, once in a while, about an address that floods it.
constexpr std::string_view FloodLine = "opens connections without signing in";

std::string Describe(const std::optional<double>& seconds) {
    return seconds ? fmt::format("{:.2f} s", *seconds) : "never";
}

}

HandshakeFlood::HandshakeFlood() : testbed(Newcomers, {&Region, 1}) {}

void HandshakeFlood::Run(double seconds, int handshakesPerSecond, int sockets, bool tokens) {
    floodSeconds = seconds;
    rate = handshakesPerSecond;
    socketCount = sockets;
    withTokens = tokens;
    if (tokens) {
        relay.emplace(uint64_t(Random::Int(1, 1 << 30)));
        relay->backendUrl = Online::GaleborneApiConfiguration::BaseUrl();
        relay->answerDelaySeconds = FarBackendSeconds;
        Online::GaleborneApiConfiguration::SetBaseUrl(relay->Url());
    }
    testbed.StartServer("galeborne-server", {}, [this] { PassOn(); });
    const Net::Address server = Net::Address::Parse("127.0.0.1", testbed.Port()).value();
    HandshakeFlooder flooder(Net::Address::Parse(FloodingHost, 0).value(), server, sockets, handshakesPerSecond,
                             tokens ? MadeUpToken : "");
    quiet = SignIn([this] { PassOn(); });

    const double cpuBefore = testbed.Server().CpuSeconds();
    const double floodEnd = Now() + seconds;
    const auto flood = [&] {
        PassOn();
        if (Now() < floodEnd) flooder.Update(Now());
    };
    // Newcomers meet the server already full of strangers.
    for (const double start = Now() + FloodHeadStart; Now() < start; usleep(StepMicroseconds)) flood();
    while (Now() < floodEnd) {
        const std::optional<double> taken = SignIn(flood);
        duringFlood.push_back(taken);
        if (taken && Now() > floodEnd) straddlerAfterEnd = Now() - floodEnd;
        for (const double pause = Now() + PauseBetweenNewcomers; Now() < pause; usleep(StepMicroseconds)) flood();
    }
    serverCpuShare = (testbed.Server().CpuSeconds() - cpuBefore) / (Now() - floodEnd + seconds);
    serverMebibytes = testbed.Server().PeakMebibytes();
    begun = flooder.Begun();
    welcomed = flooder.Welcomed();
    afterFlood = SignIn([this] { PassOn(); });
    for (std::string& line : Text::Split(testbed.Server().Output(), '\n'))
        if (Text::Contains(line, FloodLine)) floodLines.push_back(std::move(line));
}

std::optional<double> HandshakeFlood::SignIn(const std::function<void()>& meanwhile) {
    const std::string& token = testbed.Accounts()[nextAccount++ % Newcomers].accessToken;
    const double firstAttempt = Now();
    for (int attempt = 0; Now() < firstAttempt + PatienceSeconds; ++attempt) {
        ScriptedCaptain newcomer(token, {.port = testbed.Port(), .record = false, .clock = Now});
        for (; newcomer.IsActive() && !newcomer.verdict; usleep(StepMicroseconds)) {
            meanwhile();
            newcomer.Update();
        }
        if (newcomer.verdict && newcomer.verdict->Success) {
            const double taken = Now() - firstAttempt;
            // A goodbye that arrives, so that the account's next newcomer is no second login.
            newcomer.Disconnect();
            for (const double leftAt = Now() + LeavingSeconds; Now() < leftAt; usleep(StepMicroseconds)) {
                meanwhile();
                newcomer.Update();
            }
            return taken;
        }
        if (newcomer.verdict && !newcomer.verdict->Retryable) return std::nullopt;
        const double wait = RetryWaits[std::min<std::size_t>(attempt, std::size(RetryWaits) - 1)];
        for (const double retryAt = Now() + wait; Now() < retryAt; usleep(StepMicroseconds)) meanwhile();
    }
    return std::nullopt;
}

void HandshakeFlood::PassOn() {
    if (!relay) return;
    Http::CompleteFinished();
    relay->Update();
}

std::string HandshakeFlood::Summary() const {
    std::vector<double> times;
    for (const auto& taken : duringFlood) times.push_back(taken.value_or(PatienceSeconds));
    std::ranges::sort(times);
    const auto gaveUp = std::ranges::count_if(duringFlood, [](const auto& taken) { return !taken; });
    std::string summary = fmt::format(
        "Handshakes from {} at {} a second from {} sockets for {:.0f} s{}: {} begun, {} connections opened by the "
        "server ({:.0f} a second).\n",
        FloodingHost, rate, socketCount, floodSeconds,
        withTokens ? fmt::format(", each sending a made-up token to a backend {:.0f} ms away", FarBackendSeconds * 1000)
                   : "",
        begun, welcomed, welcomed / floodSeconds);
    summary += fmt::format("A newcomer from 127.0.0.1 before the flood signed in after {}.\n", Describe(quiet));
    summary += fmt::format("During it, {} newcomers tried one after another: median {:.2f} s, worst {:.2f} s to "
                           "sign in, {} gave up.\n",
                           times.size(), times[times.size() / 2], times.back(), gaveUp);
    if (straddlerAfterEnd)
        summary += fmt::format("The last of them got in {:.2f} s after the flood ended.\n", *straddlerAfterEnd);
    summary += fmt::format("From its start to then, the server took {:.0f}% of a core, and {:.0f} MiB at its peak.\n",
                           serverCpuShare * 100, serverMebibytes);
    summary += fmt::format("After it, a newcomer signed in after {}. The server's log said of the flood:",
                           Describe(afterFlood));
    for (const std::string& line : floodLines) summary += "\n    " + line;
    return summary;
}

void HandshakeFlood::RequirePromises() const {
    const bool prompt = !duringFlood.empty() && std::ranges::all_of(duringFlood, [](const auto& taken) {
        return taken && *taken <= PromisedSeconds;
    });
    if (!prompt)
        throw std::runtime_error("broken: during a flood from another address, a newcomer signs in within 5 s");
    if (floodLines.empty()) throw std::runtime_error("broken: the server logs a flood");
    if (!afterFlood) throw std::runtime_error("broken: after a flood, a newcomer signs in");
}

}
