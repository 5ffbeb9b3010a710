#pragma once

#include "../full_server/Testbed.h"
#include "Relay.h"
#include "support/HandshakeFlooder.h"
#include "support/ScriptedCaptain.h"
#include "support/SourcedTransport.h"

namespace Galeborne::Bench {

/// The real server, flooded from 127.0.0.2, or from many addresses of 127.0.0.0/8, with connections that never sign
/// in, or that each send a made-up token for the backend to check, or the tokens of real accounts over and over; or
/// with greetings or made-up cookies whose senders may be forged. Meanwhile newcomers from the lowest and the highest
/// address of 127.0.0.0/8 take turns to sign in, and a crowd of captains may sign in together. Bounded: it ends by
/// itself, also when nobody gets in.
class HandshakeFlood {
public:
    static constexpr int Newcomers = 12;

    /// What each connection of a token flood sends: a token the backend refuses, or one that cannot be a token.
    enum class Token { MadeUp, CrLf, Oversized, NotUtf8 };
    /// The kind an option names, as `-handshake-token` takes it.
    [[nodiscard]] static std::optional<Token> TokenNamed(std::string_view name);

    struct Flood {
        double seconds = 20;
        int handshakesPerSecond = 0;
        /// One address is 127.0.0.2 with four sockets; more are spread from 127.0.1.1 on, with a socket each.
        int addresses = 1;
        Testing::HandshakeFlooder::Kind kind = Testing::HandshakeFlooder::Kind::Whole;
        bool tokens = false;
        Token token = Token::MadeUp;
        /// Real accounts whose tokens the flood's connections send in turn, signing in over and over.
        int accounts = 0;
        /// How long the backend takes to answer the server, when the flood sends tokens: by default a backend far
        /// enough away for a flood to have the most checks under way that the server allows; 0 for one beside it.
        double backendSeconds = 0.2;
        /// Sign in together once the flood is under way.
        int captains = 0;
        /// Those captains come from 127.0.0.1, or each from an address of its own from 127.1.0.1 on.
        bool captainsApart = false;
        /// Full-size segments that each connection sends after its token, which the server can never read.
        int unreadableSegments = 0;
        /// Or all from this address.
        std::string captainHost;
        /// Each handshake of the flood from one of its addresses drawn at random, not from each in turn.
        bool drawn = false;
        /// Accounts that sign in first, each from an address of its own from 127.0.200.1 on, and stay at sea while
        /// their addresses send the flood.
        int atSea = 0;
        /// Newcomers all come from 127.0.0.1, each right after the one before has left.
        bool backAtOnce = false;
    };

    explicit HandshakeFlood(const Flood& flood);

    /// Floods for that long, and then times one more newcomer.
    void Run();
    /// What was measured, in lines.
    [[nodiscard]] std::string Summary() const;
    /// Throws when a newcomer took longer than the server promises, or the server kept quiet about the flood.
    void RequirePromises() const;

private:
    /// Seconds from the first attempt until the ship is at sea, or none when it gave up.
    std::optional<double> SignIn(const std::string& from, const std::function<void()>& meanwhile);
    /// Seconds from their first attempt until each is at sea, or none for those who gave up.
    std::vector<std::optional<double>> SignInTogether(const std::function<void()>& meanwhile);

    /// Passes on the requests and answers that have come, when there is a relay, and keeps those at sea there.
    void PassOn();
    /// Signs in the accounts that stay at sea, and returns their addresses.
    std::vector<Net::Address> PutAtSea();
    [[nodiscard]] std::string DescribeFlood() const;

    Flood flood;
    Testbed testbed;
    std::shared_ptr<Testing::SourcedTransport> sourced;
    /// In front of the backend when the flood sends tokens.
    std::optional<Relay> relay;
    int nextAccount = 0;
    std::int64_t begun = 0;
    double serverCpuShare = 0;
    double serverMebibytes = 0;
    std::int64_t welcomed = 0;
    std::optional<double> quiet;
    /// Each newcomer who began to sign in while the flood lasted, by address.
    std::map<std::string, std::vector<std::optional<double>>> duringFlood;
    std::vector<std::optional<double>> together;
    std::optional<double> afterFlood;
    /// How long after the end of the flood the last of those got in, if it was still trying then.
    std::optional<double> straddlerAfterEnd;
    std::vector<std::string> floodLines;
    std::vector<std::unique_ptr<Testing::ScriptedCaptain>> atSea;
    std::int64_t atSeaAtEnd = 0;
};

}
