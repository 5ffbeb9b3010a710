#include "SignInLoop.h"

#include "engine/net/ClientSession.h"
#include "online/session/AuthMessages.h"

#include <algorithm>
#include <deque>

namespace Galeborne::Bench {

using namespace Online;

namespace {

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

void SignInLoop::Run(double loopSeconds) {
    testbed.StartServer("galeborne-server");
    std::deque<Looper> loopers;
    for (const SessionBody& account : Accounts()) loopers.emplace_back(account.accessToken, testbed.Port());
    Loop(loopSeconds, [&] {
        for (Looper& looper : loopers) looper.Update(Now());
    });
    for (const Looper& looper : loopers) {
        signIns += looper.signIns;
        refusals += looper.refusals;
    }
    loopers.clear();
    watch.SignInNewcomer(Newcomer().accessToken);
}

std::string SignInLoop::Summary() const {
    return fmt::format("{} accounts signed in and out for {:.0f} s: {} sign-ins ({:.0f} a second), {} refused. The "
                       "server took {:.0f}% of a core.\n",
                       accountCount, seconds, signIns, signIns / seconds, refusals, watch.ServerCpuShare() * 100) +
           watch.Summary("loop", seconds / 60);
}

void SignInLoop::RequirePromises() const {
    RequireLittleGrowth("sign in over and over");
    if (signIns == 0) throw std::runtime_error("broken: the accounts of the loop sign in");
    RequireNewcomerRecorded("loop");
}

}
