#include "SpamDropLoop.h"

#include "engine/text/Text.h"
#include "local_backend/Database.h"
#include "support/ScriptedCaptain.h"

#include <deque>
#include <unistd.h>

namespace Galeborne::Bench {

using namespace Online;
using namespace Testing;

namespace {

/// Enough for a drop: the first loads the ship, and each of the others while it loads counts as spam.
constexpr int Initializations = 8;
/// A connection that has not been dropped by then is given up, and begun anew.
constexpr double AttemptSeconds = 20;
constexpr double PatienceSeconds = 30;
constexpr useconds_t StepMicroseconds = 1000;

/// One account that gets itself dropped as soon as it has a ship, and then comes back.
class Spammer {
public:
    Spammer(std::string token, uint16_t port) : token(std::move(token)), port(port) {}

    /// True when a connection that spammed has just ended.
    bool Update(double now) {
        if (!captain || !captain->IsActive() || now > begunAt + AttemptSeconds) {
            const bool dropped = captain && spammed && !captain->IsActive();
            captain.emplace(token, CaptainOptions{.port = port, .initialize = false, .record = false, .clock = Now});
            begunAt = now;
            spammed = false;
            return dropped;
        }
        captain->Update();
        if (!spammed && captain->ShipId() != 0) {
            for (int i = 0; i < Initializations; ++i) captain->Send(CmdInitialize{});
            spammed = true;
        }
        return false;
    }

private:
    std::string token;
    uint16_t port;
    std::optional<ScriptedCaptain> captain;
    double begunAt = 0;
    bool spammed = false;
};

}

void SpamDropLoop::Run(double loopSeconds) {
    testbed.StartServer("galeborne-server");
    std::deque<Spammer> spammers;
    for (const SessionBody& account : Accounts()) spammers.emplace_back(account.accessToken, testbed.Port());
    Loop(loopSeconds, [&] {
        for (Spammer& spammer : spammers) drops += spammer.Update(Now());
    });
    spammers.clear();
    watch.SignInNewcomer(Newcomer().accessToken);
    DropNewcomer();
}

void SpamDropLoop::DropNewcomer() {
    const SessionBody& newcomer = Newcomer();
    Spammer spammer(newcomer.accessToken, testbed.Port());
    for (const double end = Now() + PatienceSeconds; Now() < end && !newcomerDropped; usleep(StepMicroseconds))
        newcomerDropped = spammer.Update(Now());

    const std::string disconnect = fmt::format("[SECURITY] disconnect player={} ", newcomer.playerId);
    const std::string reported = fmt::format(R"(%"playerId":"{}"%"category":"security"%)", newcomer.playerId);
    // The backend hears of it without the server waiting.
    for (const double end = Now() + PatienceSeconds; Now() < end && !newcomerReported; usleep(100 * StepMicroseconds)) {
        LocalBackend::Database database(testbed.Folder() / "galeborne.sqlite");
        newcomerReported =
            database.Number("SELECT count(*) FROM audit_events WHERE json LIKE ?", reported).value_or(0) >= 2;
    }
    newcomerWritten = Text::Contains(testbed.Server().SessionLog(), disconnect);
}

std::string SpamDropLoop::Summary() const {
    return fmt::format("{} accounts were dropped for command spam and came back for {:.0f} s: {} drops ({:.0f} a "
                       "second). The server took {:.0f}% of a core.\n",
                       accountCount, seconds, drops, drops / seconds, watch.ServerCpuShare() * 100) +
           watch.Summary("loop", seconds / 60) +
           fmt::format("\nA newcomer who spammed after it was {}, the log {} his drop, and the backend {} of it.",
                       newcomerDropped ? "dropped" : "never dropped", newcomerWritten ? "wrote" : "did not write",
                       newcomerReported ? "heard" : "did not hear");
}

void SpamDropLoop::RequirePromises() const {
    RequireLittleGrowth("are dropped for spam over and over");
    const SessionLogWatch::EventStore events = watch.EventGrowth();
    if (events.events >= PromisedEvents * Share() || events.mebibytes >= PromisedEventMebibytes * Share())
        throw std::runtime_error("broken: captains dropped for spam over and over grow the event store by under 5,000 "
                                 "events and 5 MiB in 10 minutes");
    if (drops == 0) throw std::runtime_error("broken: the accounts of the loop are dropped for spam");
    RequireNewcomerRecorded("loop");
    if (!newcomerWritten || !newcomerReported)
        throw std::runtime_error("broken: after the loop, a newcomer's drop for spam is written and reported");
}

}
