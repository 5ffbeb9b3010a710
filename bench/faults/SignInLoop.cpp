#include "SignInLoop.h"

#include "engine/net/ClientSession.h"
#include "online/session/AuthMessages.h"

#include <algorithm>
#include <deque>

namespace Galeborne::Bench {

using namespace Online;

namespace {

const std::string Region = "1/1";
constexpr int Newcomers = 1;
constexpr int SendRate = 15;
/// A sign-in that has not ended by then is given up, and begun anew.
constexpr double AttemptSeconds = 20;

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

void SignInLoop::Run(double seconds) {
    loopSeconds = seconds;
    testbed.StartServer("galeborne-server");
    std::deque<Looper> loopers;
    for (const SessionBody& account : std::span(testbed.Accounts()).subspan(Newcomers))
        loopers.emplace_back(account.accessToken, testbed.Port());

    watch.Measure(seconds, [&] {
        for (Looper& looper : loopers) looper.Update(Now());
    });
    for (const Looper& looper : loopers) {
        signIns += looper.signIns;
        refusals += looper.refusals;
    }
    loopers.clear();
    watch.SignInNewcomer(testbed.Accounts().front().accessToken);
}

std::string SignInLoop::Summary() const {
    return fmt::format("{} accounts signed in and out for {:.0f} s: {} sign-ins ({:.0f} a second), {} refused. The "
                       "server took {:.0f}% of a core.\n",
                       accountCount, loopSeconds, signIns, signIns / loopSeconds, refusals,
                       watch.ServerCpuShare() * 100) +
           watch.Summary("loop", loopSeconds / 60);
}

void SignInLoop::RequirePromises() const {
    if (watch.Growth() >= PromisedMebibytes * std::max(1.0, loopSeconds / PromisedSeconds))
        throw std::runtime_error(
            "broken: captains who sign in over and over grow the log by under 1 MiB in 10 minutes");
    if (signIns == 0) throw std::runtime_error("broken: the accounts of the loop sign in");
    if (!watch.NewcomerRecorded())
        throw std::runtime_error("broken: after the loop, a newcomer signs in and the log records it");
}

}
