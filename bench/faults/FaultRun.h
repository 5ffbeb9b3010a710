#pragma once

#include "../full_server/Testbed.h"
#include "Relay.h"
#include "support/RandomCaptain.h"
#include "support/RewardAudit.h"

#include <deque>

namespace Galeborne::Bench {

/// A busy sea of the real programs, to which one mishap happens after another. Every step throws when a promise is
/// broken. No promise is about speed, so that a loaded machine only makes the run longer.
class FaultRun {
public:
    FaultRun(int captains, uint64_t seed);

    /// For at least that long, and until each mishap has happened and both journals have had something to keep.
    void Storm(double seconds);
    /// Ends all faults. Everybody must get back to sea and be able to play.
    void Recover();
    /// Garbage and connections that never sign in, beside the captains. Gives a captain's slowest round trip.
    double Flood(double seconds, int datagramsPerSecond);
    /// The captains leave; the journals must drain, and the books come out right.
    void Audit();

    /// One line on what has happened.
    [[nodiscard]] std::string Summary() const;

private:
    /// Two accounts are played by the real client, and the last by the flood's probe.
    static constexpr int RealClients = 2;

    void CauseMishaps();
    void KillServerWithAnUnpaidKill();
    void KillServer();
    void KillBackend();
    void KillClients();
    void Spoil(Testing::BackendFault fault);
    void StartBackend();
    void StartServer();
    void RestartClient(int number);
    void Supervise();

    void Step();
    void Sail(double seconds);
    void SailUntil(std::string_view promise, const std::function<bool()>& condition);
    [[nodiscard]] Testing::CaptainOptions Options() const;

    Testbed testbed;
    Testing::RewardAudit audit;
    RandomStream random;
    Relay relay;
    std::array<std::unique_ptr<Program>, RealClients> clients;
    std::deque<Testing::RandomCaptain> players;
    std::map<std::string_view, int> mishaps;
};

}
