#include "HandshakeFlood.h"

#include "engine/core/Random.h"
#include "engine/http/Http.h"
#include "engine/text/Text.h"
#include "online/backend/GaleborneApiConfiguration.h"
#include "support/LoopbackHosts.h"
#include "support/ScriptedCaptain.h"

#include <algorithm>
#include <unistd.h>

namespace Galeborne::Bench {

using namespace Testing;

namespace {

const std::string Region = "1/1";
constexpr const char* FloodingHost = "127.0.0.2";
constexpr int FloodingSockets = 4;
/// Newcomers take turns from either end of 127.0.0.0/8.
constexpr const char* NewcomerHosts[] = {"127.0.0.1", "127.255.255.254"};
constexpr useconds_t StepMicroseconds = 1000;
/// What a captain may have to wait for while other addresses flood the server.
constexpr double PromisedSeconds = 5;
/// What a crowd of captains who sign in together may have to wait for.
constexpr double PromisedCrowdSeconds = 30;
/// Long enough for three of the game's reconnection attempts.
constexpr double PatienceSeconds = 45;
constexpr double CrowdPatienceSeconds = 60;
/// The waits of the game's reconnection after a failed attempt: the first, the second, and every later one.
constexpr double RetryWaits[] = {2, 5, 15};
constexpr double PauseBetweenNewcomers = 0.5;
constexpr double LeavingSeconds = 0.5;
constexpr double FloodHeadStart = 2;
/// A kind of token for `-handshake-token`.
struct TokenKind {
    HandshakeFlood::Token kind;
    std::string_view name;
    std::string_view description;
    /// What each flooding connection sends. The backend refuses a made-up token; the others cannot be tokens at all.
    std::string text;
};

const TokenKind TokenKinds[] = {
    {HandshakeFlood::Token::MadeUp, "made-up", "a made-up token", "made-up-token"},
    {HandshakeFlood::Token::CrLf, "crlf", "a token holding CR LF", "made-up-token\r\nX-Made-Up: 1"},
    // As long as a text of the wire may be.
    {HandshakeFlood::Token::Oversized, "oversized", "a token of 64 KiB", std::string(65'534, 'x')},
    {HandshakeFlood::Token::NotUtf8, "not-utf8", "a token that is not UTF-8", "made-up-\xff\xfe-token"}};

const TokenKind& KindOf(HandshakeFlood::Token token) {
    return *std::ranges::find(TokenKinds, token, &TokenKind::kind);
}

/// What the server writes, once in a while, about addresses that flood it.
constexpr std::string_view FloodLine = "connections without signing in";

std::string Describe(const std::optional<double>& seconds) {
    return seconds ? fmt::format("{:.2f} s", *seconds) : "never";
}

double RetryWait(int attempt) {
    return RetryWaits[std::min<std::size_t>(attempt, std::size(RetryWaits) - 1)];
}

/// Median, worst and how many gave up, of those who tried.
std::string Describe(const std::vector<std::optional<double>>& taken, double patience) {
    std::vector<double> times;
    for (const auto& seconds : taken) times.push_back(seconds.value_or(patience));
    std::ranges::sort(times);
    const auto gaveUp = std::ranges::count_if(taken, [](const auto& seconds) { return !seconds; });
    return fmt::format("median {:.2f} s, worst {:.2f} s, {} gave up", times[times.size() / 2], times.back(), gaveUp);
}

bool AllWithin(const std::vector<std::optional<double>>& taken, double seconds) {
    return !taken.empty() && std::ranges::all_of(taken, [&](const auto& time) { return time && *time <= seconds; });
}

/// Captains from one host, or each from a host of its own from 127.1.0.1 on.
std::vector<std::string> CaptainHosts(int count, bool apart, const std::string& host) {
    std::vector<std::string> hosts;
    for (const Net::Address& own : LoopbackHosts(count, 1, 0)) hosts.push_back(apart ? own.Host() : host);
    return hosts;
}

/// Where the accounts that stay at sea sign in from.
constexpr int AtSeaBlock = 200;

}

std::optional<HandshakeFlood::Token> HandshakeFlood::TokenNamed(std::string_view name) {
    const auto kind = std::ranges::find(TokenKinds, name, &TokenKind::name);
    return kind == std::end(TokenKinds) ? std::nullopt : std::optional(kind->kind);
}

HandshakeFlood::HandshakeFlood(const Flood& flood)
    : flood(flood),
      testbed(Newcomers + flood.captains + flood.accounts + flood.atSea, {&Region, 1}),
      sourced(std::make_shared<SourcedTransport>(Net::Transport::Current())) {}

void HandshakeFlood::Run() {
    if (flood.captainHost.empty()) this->flood.captainHost = NewcomerHosts[0];
    if (flood.tokens || flood.accounts > 0) {
        relay.emplace(uint64_t(Random::Int(1, 1 << 30)));
        relay->backendUrl = Online::GaleborneApiConfiguration::BaseUrl();
        relay->answerDelaySeconds = flood.backendSeconds;
        Online::GaleborneApiConfiguration::SetBaseUrl(relay->Url());
    }
    testbed.StartServer("galeborne-server", {}, [this] { PassOn(); });
    Net::Transport::Install(sourced);
    const Net::Address server = Net::Address::Parse("127.0.0.1", testbed.Port()).value();
    const bool spread = flood.addresses > 1;
    std::vector<std::string> tokens;
    if (flood.tokens) tokens.emplace_back(KindOf(flood.token).text);
    for (const Online::SessionBody& account :
         std::span(testbed.Accounts()).subspan(Newcomers + flood.captains, flood.accounts))
        tokens.push_back(account.accessToken);
    const std::vector<Net::Address> atSeaHosts = PutAtSea();
    HandshakeFlooder flooder(flood.atSea > 0 ? atSeaHosts
                             : spread        ? LoopbackHosts(flood.addresses)
                                             : std::vector{Net::Address::Parse(FloodingHost, 0).value()},
                             server, spread && flood.atSea == 0 ? 1 : FloodingSockets, flood.handshakesPerSecond,
                             flood.kind, tokens);
    flooder.unreadableSegments = flood.unreadableSegments;
    if (flood.drawn) flooder.DrawSockets();
    quiet = SignIn(NewcomerHosts[0], [this] { PassOn(); });

    const double cpuBefore = testbed.Server().CpuSeconds();
    const double floodEnd = Now() + flood.seconds;
    const auto flooding = [&] {
        PassOn();
        if (Now() < floodEnd) flooder.Update(Now());
    };
    // Newcomers meet the server already full of strangers.
    for (const double start = Now() + FloodHeadStart; Now() < start; usleep(StepMicroseconds)) flooding();
    if (flood.captains > 0) together = SignInTogether(flooding);
    for (int turn = 0; Now() < floodEnd; ++turn) {
        const char* from = NewcomerHosts[flood.backAtOnce ? 0 : turn % std::size(NewcomerHosts)];
        const std::optional<double> taken = SignIn(from, flooding);
        duringFlood[from].push_back(taken);
        if (taken && Now() > floodEnd) straddlerAfterEnd = Now() - floodEnd;
        if (flood.backAtOnce) continue;
        for (const double pause = Now() + PauseBetweenNewcomers; Now() < pause; usleep(StepMicroseconds)) flooding();
    }
    atSeaAtEnd = std::ranges::count_if(atSea, [](const auto& captain) { return captain->IsInitialized(); });
    serverCpuShare = (testbed.Server().CpuSeconds() - cpuBefore) / (Now() - floodEnd + flood.seconds);
    serverMebibytes = testbed.Server().PeakMebibytes();
    begun = flooder.Begun();
    welcomed = flooder.Welcomed();
    afterFlood = SignIn(NewcomerHosts[1], [this] { PassOn(); });
    for (std::string& line : Text::Split(testbed.Server().Output(), '\n'))
        if (Text::Contains(line, FloodLine)) floodLines.push_back(std::move(line));
}

std::optional<double> HandshakeFlood::SignIn(const std::string& from, const std::function<void()>& meanwhile) {
    const std::string& token = testbed.Accounts()[nextAccount++ % Newcomers].accessToken;
    const double firstAttempt = Now();
    for (int attempt = 0; Now() < firstAttempt + PatienceSeconds; ++attempt) {
        sourced->Source = Net::Address::Parse(from, 0);
        ScriptedCaptain newcomer(token, {.port = testbed.Port(), .record = false, .clock = Now});
        const double giveUpAt = firstAttempt + PatienceSeconds;
        for (; newcomer.IsActive() && !newcomer.IsInitialized() && Now() < giveUpAt; usleep(StepMicroseconds)) {
            meanwhile();
            newcomer.Update();
        }
        if (newcomer.IsInitialized()) {
            const double taken = Now() - firstAttempt;
            // A goodbye that arrives, so that the account's next newcomer is no second login.
            newcomer.Disconnect();
            for (const double leftAt = Now() + LeavingSeconds; Now() < leftAt; usleep(StepMicroseconds)) {
                meanwhile();
                newcomer.Update();
            }
            return taken;
        }
        if (newcomer.verdict && !newcomer.verdict->Success && !newcomer.verdict->Retryable) return std::nullopt;
        for (const double retryAt = Now() + RetryWait(attempt); Now() < retryAt; usleep(StepMicroseconds)) meanwhile();
    }
    return std::nullopt;
}

std::vector<std::optional<double>> HandshakeFlood::SignInTogether(const std::function<void()>& meanwhile) {
    struct Captain {
        std::string from;
        const std::string* token;
        std::optional<ScriptedCaptain> client;
        int attempt = 0;
        double retryAt = 0;
        std::optional<double> taken;
        bool refused = false;
    };
    std::vector<Captain> crowd;
    const std::vector<std::string> hosts = CaptainHosts(flood.captains, flood.captainsApart, flood.captainHost);
    for (int number = 0; number < flood.captains; ++number)
        crowd.push_back({hosts[number], &testbed.Accounts()[Newcomers + number].accessToken});

    const double firstAttempt = Now();
    const auto settled = [](const Captain& captain) { return captain.taken || captain.refused; };
    for (; Now() < firstAttempt + CrowdPatienceSeconds && !std::ranges::all_of(crowd, settled);
         usleep(StepMicroseconds)) {
        meanwhile();
        for (Captain& captain : crowd) {
            if (settled(captain)) continue;
            if (!captain.client && Now() >= captain.retryAt) {
                sourced->Source = Net::Address::Parse(captain.from, 0);
                captain.client.emplace(*captain.token,
                                       CaptainOptions{.port = testbed.Port(), .record = false, .clock = Now});
            }
            if (!captain.client) continue;
            captain.client->Update();
            if (captain.client->IsInitialized()) {
                captain.taken = Now() - firstAttempt;
            } else if (!captain.client->IsActive()) {
                const auto& verdict = captain.client->verdict;
                captain.refused = verdict && !verdict->Success && !verdict->Retryable;
                captain.retryAt = Now() + RetryWait(captain.attempt++);
                captain.client.reset();
            }
        }
    }
    for (Captain& captain : crowd)
        if (captain.client) captain.client->Disconnect();
    for (const double leftAt = Now() + LeavingSeconds; Now() < leftAt; usleep(StepMicroseconds)) {
        meanwhile();
        for (Captain& captain : crowd)
            if (captain.client) captain.client->Update();
    }

    std::vector<std::optional<double>> taken;
    for (const Captain& captain : crowd) taken.push_back(captain.taken);
    return taken;
}

void HandshakeFlood::PassOn() {
    for (const auto& captain : atSea) captain->Update();
    if (!relay) return;
    Http::CompleteFinished();
    relay->Update();
}

std::vector<Net::Address> HandshakeFlood::PutAtSea() {
    const std::vector<Net::Address> hosts = LoopbackHosts(flood.atSea, 0, AtSeaBlock);
    const auto accounts = std::span(testbed.Accounts()).subspan(Newcomers + flood.captains + flood.accounts);
    for (int i = 0; i < flood.atSea; ++i) {
        sourced->Source = hosts[i];
        atSea.push_back(std::make_unique<ScriptedCaptain>(
            accounts[i].accessToken, CaptainOptions{.port = testbed.Port(), .record = false, .clock = Now}));
    }
    sourced->Source.reset();
    const auto allAtSea = [&] { return std::ranges::all_of(atSea, [](const auto& c) { return c->IsInitialized(); }); };
    for (const double giveUpAt = Now() + PatienceSeconds; !allAtSea() && Now() < giveUpAt; usleep(StepMicroseconds))
        PassOn();
    if (!allAtSea()) throw std::runtime_error("the accounts that stay at sea did not all get there");
    return hosts;
}

std::string HandshakeFlood::Summary() const {
    const std::string from =
        flood.atSea > 0       ? fmt::format("{} sockets on each of the {} addresses of captains at sea from 127.0.{}.1",
                                            FloodingSockets, flood.atSea, AtSeaBlock)
        : flood.addresses > 1 ? fmt::format("{} addresses from 127.0.1.1 to {}{}", flood.addresses,
                                            LoopbackHosts(flood.addresses).back().Host(),
                                            flood.drawn ? ", each handshake from one drawn at random" : "")
                              : fmt::format("{} sockets of {}", FloodingSockets, FloodingHost);
    std::string summary = fmt::format(
        "{} from {} at {} a second for {:.0f} s: {} begun, {} connections opened by the server ({:.0f} a "
        "second).\n",
        DescribeFlood(), from, flood.handshakesPerSecond, flood.seconds, begun, welcomed, welcomed / flood.seconds);
    summary +=
        fmt::format("A newcomer from {} before the flood was at sea after {}.\n", NewcomerHosts[0], Describe(quiet));
    if (!together.empty())
        summary += fmt::format("{} captains from {} signed in together during it: {}.\n", together.size(),
                               flood.captainsApart
                                   ? fmt::format("127.1.0.1 to {}", CaptainHosts(flood.captains, true, {}).back())
                                   : flood.captainHost,
                               Describe(together, CrowdPatienceSeconds));
    for (const auto& [host, taken] : duringFlood)
        summary += fmt::format("During it, {} newcomers from {} tried one after another to be at sea: {}.\n",
                               taken.size(), host, Describe(taken, PatienceSeconds));
    if (!atSea.empty())
        summary +=
            fmt::format("Of the {} accounts at sea, {} were still there when it ended.\n", atSea.size(), atSeaAtEnd);
    if (straddlerAfterEnd)
        summary += fmt::format("The last of them got in {:.2f} s after the flood ended.\n", *straddlerAfterEnd);
    summary += fmt::format("From its start to then, the server took {:.0f}% of a core, and {:.0f} MiB at its peak.\n",
                           serverCpuShare * 100, serverMebibytes);
    summary += fmt::format("After it, a newcomer from {} was at sea after {}. The server's log said of the flood:",
                           NewcomerHosts[1], Describe(afterFlood));
    for (const std::string& line : floodLines) summary += "\n    " + line;
    return summary;
}

std::string HandshakeFlood::DescribeFlood() const {
    using Kind = HandshakeFlooder::Kind;
    if (flood.kind == Kind::Greetings) return "Greetings never confirmed";
    if (flood.kind == Kind::ForgedConfirms) return "Confirms with made-up cookies";
    const std::string backend = fmt::format("a backend {:.0f} ms away", flood.backendSeconds * 1000);
    if (flood.accounts > 0)
        return fmt::format("Sign-ins of {} real accounts over and over, checked by {}", flood.accounts, backend);
    if (flood.tokens && flood.unreadableSegments > 0)
        return fmt::format("Handshakes each sending {} to {}, and {} full-size segments that can never be read",
                           KindOf(flood.token).description, backend, flood.unreadableSegments);
    if (flood.tokens) return fmt::format("Handshakes each sending {} to {}", KindOf(flood.token).description, backend);
    return "Handshakes";
}

void HandshakeFlood::RequirePromises() const {
    if (flood.captains > 0 && !AllWithin(together, PromisedCrowdSeconds))
        throw std::runtime_error("broken: during a flood, captains who sign in together are all at sea within 30 s");
    const bool prompt =
        duringFlood.size() == (flood.backAtOnce ? 1 : std::size(NewcomerHosts)) &&
        std::ranges::all_of(duringFlood, [](const auto& entry) { return AllWithin(entry.second, PromisedSeconds); });
    if (!prompt)
        throw std::runtime_error("broken: during a flood from other addresses, a newcomer is at sea within 5 s");
    // Only connections that never sign in make a flood of strangers.
    const bool strangers = flood.kind == HandshakeFlooder::Kind::Whole && flood.accounts == 0;
    if (strangers && floodLines.empty()) throw std::runtime_error("broken: the server logs a flood");
    if (atSeaAtEnd < std::ssize(atSea)) throw std::runtime_error("broken: the captains at sea stay there");
    if (!afterFlood) throw std::runtime_error("broken: after a flood, a newcomer signs in");
}

}
