#include "support/ScriptedCaptain.h"

namespace Galeborne::Testing {

using namespace Online;

namespace {

constexpr int ServerSendRate = 15;

}

ScriptedCaptain::ScriptedCaptain(std::string accessToken, CaptainOptions options)
    : accessToken(std::move(accessToken)),
      options(std::move(options)),
      session(*this, this->options.host, this->options.port, ServerSendRate) {}

void ScriptedCaptain::Update() {
    const double now = options.clock();
    session.Receive(now);
    session.Flush(now);
}

void ScriptedCaptain::SendFrame(Net::Bytes frame) {
    session.Send(frame);
    session.Flush(options.clock());
}

void ScriptedCaptain::Disconnect() {
    session.Close();
    session.Flush(options.clock());
}

std::uint64_t ScriptedCaptain::ReceivedBytes() const {
    return session.Established() ? session.Established()->ReceivedBytes() : 0;
}

Vec3 ScriptedCaptain::PositionOf(Net::NetId id) const {
    const Net::PoseTrack* track = session.Track(id);
    if (!track) throw std::out_of_range("the captain does not see that ship");
    return track->Newest().position;
}

void ScriptedCaptain::OnOpened() {
    session.Send(Net::HandshakeFrame(AuthRequest{accessToken}));
}

void ScriptedCaptain::OnHandshake(std::uint8_t messageId, Net::Reader& message) {
    if (messageId != AuthResponse::Id) throw Net::MalformedMessage("unknown handshake message");
    verdict = message.Last<AuthResponse>();
    verdict->Success ? session.Join() : session.Close();
}

void ScriptedCaptain::OnSpawn(Net::NetId id, const std::string& templatePath, bool own, Net::Reader& state) {
    if (templatePath == NetworkNpcProtocol::Template)
        npcs[id] = state.Last<NpcState>();
    else
        captains[id] = state.Last<AvatarState>();
    if (!own) return;
    shipId = id;
    if (options.initialize) Send(CmdInitialize{});
}

void ScriptedCaptain::OnDespawn(Net::NetId id) {
    captains.erase(id);
    npcs.erase(id);
}

void ScriptedCaptain::OnChanges(Net::NetId id, Net::Reader& delta) {
    npcs.contains(id) ? Net::ReadDelta(delta, npcs[id]) : Net::ReadDelta(delta, captains[id]);
}

void ScriptedCaptain::OnCall(Net::Frame frame, Net::NetId id, Net::Reader& call) {
    const auto record = [this](const auto& message) {
        if (options.record) received.emplace_back(message);
    };
    if (npcs.contains(id)) return NetworkNpcProtocol::Broadcasts::Unpack(call, record);
    if (frame == Net::Frame::Broadcast) return AvatarProtocol::Broadcasts::Unpack(call, record);

    if (id != shipId) throw Net::MalformedMessage("a reply that was meant for another captain");
    AvatarProtocol::Replies::Unpack(call, [&]<class Message>(Message reply) {
        if constexpr (std::is_same_v<Message, TargetInitialized>) initialized = true;
        record(reply);
        if (onReply) onReply(Reply(std::move(reply)));
    });
}

}
