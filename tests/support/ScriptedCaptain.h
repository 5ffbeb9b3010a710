#pragma once

#include "engine/core/Clock.h"
#include "engine/net/ClientSession.h"
#include "online/avatar/AvatarProtocol.h"
#include "online/session/AuthMessages.h"
#include "online/session/NetworkNpcProtocol.h"

#include <any>

namespace Galeborne::Testing {

struct CaptainOptions {
    std::string host = "127.0.0.1";
    std::uint16_t port = 7777;
    /// Sends `CmdInitialize` on getting a ship, as the game does.
    bool initialize = true;
    /// Keeps every reply and broadcast. Long runs switch it off and listen to `onReply`.
    bool record = true;
    /// Seconds. A captain driven without an engine brings its own.
    std::function<double()> clock = Clock::PreciseUnscaledTime;
};

/// A client that speaks the real protocol and has no scene, so that a hundred fit beside a server in one process. It
/// uses whichever transport is installed, and does nothing between two calls of `Update`.
///
///     ScriptedCaptain rauf(accessToken);
///     ... rauf.Update() each frame until rauf.IsInitialized() ...
///     rauf.Send(Online::CmdChangeMap{"1/2"});
///     EXPECT_EQ(rauf.Last<Online::TargetMapChangeNotice>().reason, "Harita sınırına biraz daha yaklaş.");
class ScriptedCaptain final : private Net::ClientSession::Handler {
public:
    using Reply = Online::AvatarProtocol::Replies::Any;
    using NpcState = Online::NetworkNpcProtocol::State;

    explicit ScriptedCaptain(std::string accessToken, CaptainOptions options = {});

    void Update();

    /// Leaves at once.
    template <class Command>
    void Send(const Command& command) {
        SendFrame(Net::CallFrame(Net::Frame::Command, shipId, Online::AvatarProtocol::Commands::Pack(command)));
    }
    /// Any bytes as one reliable message: for hostile clients.
    void SendFrame(Net::Bytes frame);
    /// Says goodbye. To vanish without a word, destroy the captain.
    void Disconnect();

    /// Still connecting, or connected.
    [[nodiscard]] bool IsActive() const { return session.IsActive(); }
    /// Why the connection broke; empty when either end closed it on purpose.
    [[nodiscard]] std::string Failure() const { return session.Failure(); }
    /// `TargetInitialized` has arrived.
    [[nodiscard]] bool IsInitialized() const { return initialized; }
    [[nodiscard]] std::uint64_t ReceivedBytes() const;

    /// 0 until the server has given the captain a ship.
    [[nodiscard]] Net::NetId ShipId() const { return shipId; }
    [[nodiscard]] const Online::AvatarState& State() const { return captains.at(shipId); }
    [[nodiscard]] Vec3 Position() const { return PositionOf(shipId); }
    /// The newest that has arrived. Throws for a ship that the captain does not see.
    [[nodiscard]] Vec3 PositionOf(Net::NetId id) const;

    /// The recorded replies or broadcasts of one kind, oldest first.
    template <class Message>
    [[nodiscard]] std::vector<Message> All() const {
        std::vector<Message> found;
        for (const std::any& message : received)
            if (const auto* match = std::any_cast<Message>(&message)) found.push_back(*match);
        return found;
    }
    template <class Message>
    [[nodiscard]] int Count() const {
        return static_cast<int>(All<Message>().size());
    }
    /// Throws when none has arrived.
    template <class Message>
    [[nodiscard]] Message Last() const {
        const std::vector<Message> all = All<Message>();
        if (all.empty()) throw std::out_of_range("the captain has not received such a message");
        return all.back();
    }
    void ForgetReceived() { received.clear(); }
    /// As `CaptainOptions::record`, for a captain who has got to sea.
    void SetRecording(bool record) { options.record = record; }

    /// The ships in sight, the captain's own included.
    std::map<Net::NetId, Online::AvatarState> captains;
    std::map<Net::NetId, NpcState> npcs;
    /// The server's last word in the handshake.
    std::optional<Online::AuthResponse> verdict;
    std::function<void(const Reply&)> onReply;

private:
    void OnOpened() override;
    void OnHandshake(std::uint8_t messageId, Net::Reader& message) override;
    void OnSpawn(Net::NetId id, const std::string& templatePath, bool own, Net::Reader& state) override;
    void OnDespawn(Net::NetId id) override;
    void OnChanges(Net::NetId id, Net::Reader& delta) override;
    void OnCall(Net::Frame frame, Net::NetId id, Net::Reader& call) override;

    std::string accessToken;
    CaptainOptions options;
    Net::ClientSession session;
    Net::NetId shipId = 0;
    bool initialized = false;
    std::vector<std::any> received;
};

}
