/*
 * Fills the backend's event store with chat and projects its size once full. Run drives one
 * Chatter for each account from a single loop, adds up what they sent and got back, counts the
 * stored events and finally signs the newcomer in. The summary and the promises are worked out
 * from those totals and from what the watch measured, so Run has to come first.
 */
#include "ChatFlood.h"

#include "engine/text/Text.h"
#include "local_backend/Database.h"
#include "local_backend/Tuning.h"
#include "social/ChatController.h"
#include "social/rules/ChatChannel.h"
#include "support/ScriptedCaptain.h"

#include <deque>

namespace Galeborne::Bench {

using namespace Online;
using namespace Testing;

namespace {

/// What one connection may relay in any 20 s, and a little more than the map channel's spacing between two lines.
constexpr int LinesPerConnection = 6;
constexpr double SecondsApart = 0.55;
constexpr double AttemptSeconds = 20;

/// As long as a line may be, in the letters that players write.
std::string LongestLine() {
    // Whole sentences are added until the text is long enough, and the surplus is cut off. Several
    // of these letters take two bytes in UTF-8, so the line is longer in bytes than in letters.
    std::string words;
    while (Text::Length(words) < Social::ChatController::MaxLength)
        words += "Şu adadaki kalede güçlü toplar var, ığdır gemisi çıkıyor! ";
    return Text::Truncate(words, Social::ChatController::MaxLength);
}

/// One account that says its allowance as soon as it is at sea, and then signs in again.
class Chatter {
public:
    Chatter(const SessionBody& account, uint16_t port, const std::string& line)
        : token(account.accessToken), name(account.nickname), port(port), line(line) {}

    void Update(double now) {
        // Begins anew when there is no connection yet, when the last one has ended, be it by his
        // own goodbye, and when one has lasted over 20 s, so a sign-in that gets stuck is given
        // up.
        if (!captain || !captain->IsActive() || now > begunAt + AttemptSeconds) return Begin(now);
        captain->Update();
        if (!captain->IsInitialized() || now < nextLineAt) return;
        // Comes after the spacing check, which gives the last line time to be relayed: lines go
        // out at 0, 0.55 and so on up to 2.75 s, and the goodbye follows at about 3.3 s.
        if (said == LinesPerConnection) return captain->Disconnect();
        captain->Send(CmdSendChat{static_cast<int>(Social::ChatChannel::Map), line, ""});
        ++said;
        ++sent;
        nextLineAt = now + SecondsApart;
    }

    /// Says goodbye, so that the server has room for the newcomer at once.
    void Leave() {
        if (!captain) return;
        captain->Disconnect();
        // The loop no longer updates this captain, so one more update here lets the goodbye go
        // out.
        captain->Update();
    }

    std::int64_t sent = 0;
    std::int64_t relayed = 0;
    std::int64_t connections = 0;

private:
    void Begin(double now) {
        captain.emplace(token, CaptainOptions{.port = port, .record = false, .clock = Now});
        // The handler keeps a pointer to this Chatter, which therefore mustn't move once it has
        // begun.
        captain->onReply = [this](const ScriptedCaptain::Reply& reply) {
            // Each line of his own that was relayed comes back to him on the map.
            if (const auto* chat = std::get_if<TargetChat>(&reply); chat && chat->sender == name) ++relayed;
        };
        begunAt = now;
        said = 0;
        nextLineAt = 0;
        ++connections;
    }

    std::string token;
    std::string name;
    uint16_t port;
    // A reference to the one line that all share, which has to outlive them.
    const std::string& line;
    std::optional<ScriptedCaptain> captain;
    double begunAt = 0;
    double nextLineAt = 0;
    int said = 0;
};

}

void ChatFlood::Run(double floodSeconds) {
    testbed.StartServer("galeborne-server");
    const std::string line = LongestLine();
    // A deque leaves its elements where they are as it grows, which the reply handlers rely on.
    std::deque<Chatter> chatters;
    for (const SessionBody& account : Accounts()) chatters.emplace_back(account, testbed.Port(), line);
    Loop(floodSeconds, [&] {
        for (Chatter& chatter : chatters) chatter.Update(Now());
    });
    for (Chatter& chatter : chatters) {
        chatter.Leave();
        sent += chatter.sent;
        relayed += chatter.relayed;
        connections += chatter.connections;
    }
    chatters.clear();
    // Reads the database file directly and counts events by a piece of their JSON text, so the
    // pattern depends on how that JSON is written, spaces included.
    chatEvents = LocalBackend::Database(testbed.Folder() / "galeborne.sqlite")
                     .Number(R"(SELECT count(*) FROM audit_events WHERE json LIKE '%"category":"chat"%')")
                     .value_or(0);
    watch.SignInNewcomer(Newcomer().accessToken);
}

// Scales the measured growth of the file for each event up to the full store. If 20,000 events
// took 10 MiB, a ceiling of 1,000,000 would take 500 MiB. Without events it returns 0, which
// avoids a division by zero.
double ChatFlood::CeilingMebibytes() const {
    const SessionLogWatch::EventStore growth = watch.EventGrowth();
    return growth.events == 0
               ? 0
               : growth.fileMebibytes / double(growth.events) * double(LocalBackend::Tuning::AuditEvents);
}

std::string ChatFlood::Summary() const {
    const SessionLogWatch::EventStore growth = watch.EventGrowth();
    const double eventsPerSecond = double(growth.events) / seconds;
    return fmt::format("{} accounts chatted on the map for {:.0f} s over {} connections: {} lines sent, {} relayed "
                       "({:.1f} a second), and the store kept {} chat events. The server took {:.0f}% of a core.\n",
                       accountCount, seconds, connections, sent, relayed, relayed / seconds, chatEvents,
                       watch.ServerCpuShare() * 100) +
           watch.Summary("flood", seconds / 60) +
           fmt::format("\nThe store took {:.0f} events a second ({:.2f} MiB a minute, {:.0f} bytes an event with its "
                       "indexes); its ceiling of {} events is reached after {:.0f} minutes and takes {:.0f} MiB.",
                       eventsPerSecond, growth.fileMebibytes / seconds * 60,
                       growth.events ? growth.fileMebibytes * (1 << 20) / double(growth.events) : 0,
                       LocalBackend::Tuning::AuditEvents,
                       eventsPerSecond > 0 ? double(LocalBackend::Tuning::AuditEvents) / eventsPerSecond / 60 : 0,
                       CeilingMebibytes());
}

void ChatFlood::RequirePromises() const {
    // Checked first, because a run without any events has a ceiling of 0 and would pass the next
    // check.
    if (relayed == 0) throw std::runtime_error("broken: the captains' lines are relayed");
    if (CeilingMebibytes() >= PromisedCeilingMebibytes)
        throw std::runtime_error("broken: at its ceiling, the event store takes under 2 GiB");
    RequireNewcomerRecorded("flood");
}

}
