#pragma once

#include "../full_server/Testbed.h"
#include "Relay.h"

namespace Galeborne::Bench {

/// The real server, flooded from 127.0.0.2 with connections that never sign in, or that each send a made-up token for
/// the backend to check, while newcomers from 127.0.0.1 sign in one after another. Bounded: it ends by itself, also
/// when nobody gets in.
class HandshakeFlood {
public:
    static constexpr int Newcomers = 12;

    HandshakeFlood();

    /// Floods for that long, and then times one more newcomer.
    void Run(double seconds, int handshakesPerSecond, int sockets, bool tokens);
    /// What was measured, in lines.
    [[nodiscard]] std::string Summary() const;
    /// Throws when a newcomer took longer than the server promises, or the server kept quiet about the flood.
    void RequirePromises() const;

private:
    /// Seconds from the first attempt to the welcome, or none when it gave up.
    std::optional<double> SignIn(const std::function<void()>& meanwhile);

    /// Passes on the requests and answers that have come, when there is a relay.
    void PassOn();

    Testbed testbed;
    /// In front of the backend when the flood sends tokens.
    std::optional<Relay> relay;
    int nextAccount = 0;
    double floodSeconds = 0;
    int rate = 0;
    int socketCount = 0;
    bool withTokens = false;
    std::int64_t begun = 0;
    double serverCpuShare = 0;
    double serverMebibytes = 0;
    std::int64_t welcomed = 0;
    std::optional<double> quiet;
    /// Each newcomer who began to sign in while the flood lasted.
    std::vector<std::optional<double>> duringFlood;
    std::optional<double> afterFlood;
    /// How long after the end of the flood the last of those got in, if it was still trying then.
    std::optional<double> straddlerAfterEnd;
    std::vector<std::string> floodLines;
};

}
