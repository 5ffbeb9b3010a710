#include "SignInLoop.h"

#include "engine/net/ClientSession.h"
#include "engine/text/Text.h"
#include "online/session/AuthMessages.h"
#include "support/ScriptedCaptain.h"

#include <algorithm>
#include <deque>
#include <unistd.h>

namespace Galeborne::Bench {

using namespace Online;
using namespace Testing;

namespace {

const std::string Region = "1/1";
constexpr int Newcomers = 1;
constexpr int SendRate = 15;
constexpr useconds_t StepMicroseconds = 1000;
/// A sign-in that has not ended by then is given up, and begun anew.
constexpr double AttemptSeconds = 20;
constexpr double PatienceSeconds = 45;
constexpr double RetrySeconds = 2;
constexpr double LeavingSeconds = 0.5;
constexpr double SampleSeconds = 10;
constexpr double Mebibyte = 1 << 20;
/// What the server writes when it lets a captain in.
constexpr std::string_view AcceptedLine = "accepted; connections=";

/// One account that signs in and says goodbye as soon as it is let in, and then begins again.
class Looper final : private Net::ClientSession::Handler {
public:
    Looper(std::string token, uint16_t port) : token(std::move(token)), port(port) {}

    void Update(double now) {
        if (!session || session->IsFinished() || now > begunAt + AttemptSeconds) {
            session.emplace(static_cast<Handler&>(*this), "127.0.0.1", port, SendRate);
            begunAt = now;
        }
        session->Receive(now);
        session->Flush(now);
    }

    std::int64_t signIns = 0;
    std::int64_t refusals = 0;

private:
    void OnOpened() override { session->Send(Net::HandshakeFrame(AuthRequest{token})); }
    void OnHandshake(std::uint8_t messageId, Net::Reader& message) override {
        if (messageId != AuthResponse::Id) throw Net::MalformedMessage("unknown handshake message");
        message.Last<AuthResponse>().Success ? ++signIns : ++refusals;
        session->Close();
    }
    void OnSpawn(Net::NetId /*id*/, const std::string& /*templatePath*/, bool /*own*/,
                 Net::Reader& /*state*/) override {}
    void OnDespawn(Net::NetId /*id*/) override {}
    void OnChanges(Net::NetId /*id*/, Net::Reader& /*delta*/) override {}
    void OnCall(Net::Frame /*frame*/, Net::NetId /*id*/, Net::Reader& /*call*/) override {}

    std::string token;
    uint16_t port;
    std::optional<Net::ClientSession> session;
    double begunAt = 0;
};

}

SignInLoop::SignInLoop(int accounts) : testbed(accounts + Newcomers, {&Region, 1}), accountCount(accounts) {}

double SignInLoop::LogMebibytes() {
    return double(testbed.Server().SessionLog().size()) / Mebibyte;
}

void SignInLoop::Run(double seconds) {
    loopSeconds = seconds;
    testbed.StartServer("galeborne-server");
    std::deque<Looper> loopers;
    for (const SessionBody& account : std::span(testbed.Accounts()).subspan(Newcomers))
        loopers.emplace_back(account.accessToken, testbed.Port());

    logBefore = LogMebibytes();
    const double cpuBefore = testbed.Server().CpuSeconds();
    const double start = Now();
    for (double nextSample = start + SampleSeconds; Now() < start + seconds; usleep(StepMicroseconds)) {
        for (Looper& looper : loopers) looper.Update(Now());
        if (Now() < nextSample) continue;
        growth.emplace_back(Now() - start, LogMebibytes() - logBefore);
        nextSample += SampleSeconds;
    }
    serverCpuShare = (testbed.Server().CpuSeconds() - cpuBefore) / (Now() - start);
    logAfter = LogMebibytes();
    for (const Looper& looper : loopers) {
        signIns += looper.signIns;
        refusals += looper.refusals;
    }
    loopers.clear();

    std::tie(newcomerAfter, newcomerLogged) = SignInNewcomer();
    for (std::string& line : Text::Split(testbed.Server().SessionLog(), '\n'))
        if (Text::Contains(line, "left out")) summaryLines.push_back(std::move(line));
}

std::pair<bool, bool> SignInLoop::SignInNewcomer() {
    const auto accepted = [&] {
        return std::ranges::count_if(Text::Split(testbed.Server().SessionLog(), '\n'),
                                     [](const std::string& line) { return Text::Contains(line, AcceptedLine); });
    };
    const auto acceptedBefore = accepted();
    for (const double end = Now() + PatienceSeconds; Now() < end;) {
        ScriptedCaptain newcomer(testbed.Accounts().front().accessToken,
                                 {.port = testbed.Port(), .record = false, .clock = Now});
        for (; newcomer.IsActive() && !newcomer.verdict; usleep(StepMicroseconds)) newcomer.Update();
        if (newcomer.verdict && newcomer.verdict->Success) {
            newcomer.Disconnect();
            for (const double leftAt = Now() + LeavingSeconds; Now() < leftAt; usleep(StepMicroseconds))
                newcomer.Update();
            return {true, accepted() > acceptedBefore};
        }
        usleep(useconds_t(RetrySeconds * 1e6));
    }
    return {false, false};
}

std::string SignInLoop::Summary() const {
    const double minutes = loopSeconds / 60;
    std::string summary =
        fmt::format("{} accounts signed in and out for {:.0f} s: {} sign-ins ({:.0f} a second), {} refused. The server "
                    "took {:.0f}% "
                    "of a core.\n",
                    accountCount, loopSeconds, signIns, signIns / loopSeconds, refusals, serverCpuShare * 100);
    summary += fmt::format("The session log grew by {:.3f} MiB ({:.0f} bytes, {:.0f} bytes a minute), from {:.3f} MiB "
                           "to {:.3f} MiB:",
                           logAfter - logBefore, (logAfter - logBefore) * Mebibyte,
                           (logAfter - logBefore) * Mebibyte / minutes, logBefore, logAfter);
    for (const auto& [second, mebibytes] : growth) summary += fmt::format(" {:.0f} s {:.3f};", second, mebibytes);
    summary +=
        fmt::format("\nAfter it, a newcomer {}, and the log {} it.", newcomerAfter ? "signed in" : "never got in",
                    newcomerLogged ? "recorded" : "did not record");
    if (!summaryLines.empty()) summary += " The log said of the loop:";
    for (const std::string& line : summaryLines) summary += "\n    " + line;
    return summary;
}

void SignInLoop::RequirePromises() const {
    if (logAfter - logBefore >= PromisedMebibytes * std::max(1.0, loopSeconds / PromisedSeconds))
        throw std::runtime_error(
            "broken: captains who sign in over and over grow the log by under 1 MiB in 10 minutes");
    if (signIns == 0) throw std::runtime_error("broken: the accounts of the loop sign in");
    if (!newcomerAfter || !newcomerLogged)
        throw std::runtime_error("broken: after the loop, a newcomer signs in and the log records it");
}

}
