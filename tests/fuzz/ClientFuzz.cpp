// A hostile game server and a backend that answers rubbish, against the real client with a signed-in captain.

#include "engine/desktop/FileDecoder.h"
#include "engine/io/Files.h"
#include "engine/net/Client.h"
#include "engine/net/Frames.h"
#include "engine/net/Listener.h"
#include "engine/net/Manager.h"
#include "engine/net/Pose.h"
#include "fuzz/FuzzedClient.h"
#include "online/avatar/AvatarProtocol.h"
#include "online/backend/GameSession.h"
#include "online/session/AuthMessages.h"
#include "online/session/NetworkNpcProtocol.h"
#include "support/BackendFaults.h"

using namespace Galeborne;
using namespace Galeborne::Net;
using namespace Galeborne::Online;
using namespace Galeborne::Testing;

namespace {

constexpr NetId OwnShip = 1, OtherShip = 2, Pirate = 3;
constexpr std::string_view Barrel = "World/SeaBarrel/barrel";

class Ambush final : public FuzzedClient {
public:
    explicit Ambush(Arbitrary& input) : input(input), faults(input.ConsumeIntegral<uint8_t>()) {
        if (input.OneIn(2)) faults.Set(BackendFault::Rubbish, 0.5);
        backend.interceptor = [this](const Http::Request& request) {
            return faults.Spoil(faults.Decide().fault, backend.Answer(request));
        };
        // The one piece of art whose absence is an error.
        Assets::Provide(Barrel, FileDecoder().DecodeModel(Files::FindResource(Barrel, ".glb").value()));
        const AuthResult account = backend.Register("Rauf");
        input.ids = {0, OwnShip, OtherShip, Pirate};
        input.words.insert(input.words.end(),
                           {"Rauf", account.PlayerId, R"({"gold":-1,"iron":2147483647,"level":99})"});
        GameSession::Begin(account);
        Clock::SetTimeScale(1);
    }

    void Play() {
        while (!input.IsSpent() && GameSession::IsAuthenticated()) {
            if (!Client::Connected()) Welcome();
            for (int count = input.ConsumeIntegralInRange(1, 6); count > 0; --count) SendSomething();
            Exchange(input.OneIn(16) ? 3 : FrameSeconds);
            if (input.OneIn(8)) PressSomeKey(input);
        }
    }

private:
    void Exchange(double seconds) {
        listener.Flush();
        RunCheckedFrame(seconds);
        for (const auto& opened : listener.Receive(Clock::PreciseUnscaledTime())) link = opened;
        while (link && link->ReceiveReliable()) {
        }
    }

    /// An honest beginning, so that the client is in the state in which it believes the most.
    void Welcome() {
        link.reset();
        Manager::Instance()->StartClient();
        while (!link) Exchange(0.2);
        link->SendReliable(HandshakeFrame(AuthResponse{.Success = true}));
        const AvatarState afloat{.serverInitialized = true};
        Spawn<AvatarProtocol>(OwnShip, true, {}, afloat);
        Spawn<AvatarProtocol>(OtherShip, false, {}, afloat);
        Spawn<NetworkNpcProtocol>(Pirate, false, {}, {});
        Send(Frame::Reply, OwnShip, AvatarProtocol::Replies::Pack(TargetInitialized{"1/1", {}, 25'000, 1}));
        Exchange(FrameSeconds);
    }

    void Send(Frame frame, NetId id, Bytes body) { link->SendReliable(CallFrame(frame, id, body)); }

    template <class Protocol>
    void Spawn(NetId id, bool own, const Placement& placement, const typename Protocol::State& state) {
        Send(Frame::Spawn, id, Encode(std::string(Protocol::Template), own, placement, state));
    }

    template <class Protocol>
    void SendAbout(NetId id) {
        using State = typename Protocol::State;
        switch (input.ConsumeIntegralInRange(0, 7)) {
        case 0: return Send(Frame::Broadcast, id, input.Call(typename Protocol::Broadcasts{}));
        case 1: return Send(Frame::Placement, id, Encode(input.Next<Placement>()));
        case 2: return SendStep(id);
        case 3: {
            if (input.ConsumeBool()) Send(Frame::Despawn, id, {});
            const bool own = (id == OwnShip) != input.OneIn(16);
            const auto placement = input.Next<Placement>();
            return Spawn<Protocol>(id, own, placement, input.Next<State>());
        }
        default: {
            Writer delta;
            const uint64_t field = uint64_t{1} << input.ConsumeIntegralInRange<size_t>(0, FieldCount<State> - 1);
            WriteDelta(delta, field, input.Next<State>());
            return Send(Frame::Changes, id, delta.Written());
        }
        }
    }

    void SendStep(NetId id) {
        PoseBatch batch(input.ConsumeIntegral<uint16_t>());
        batch.Add(id,
                  {input.Next<int16_t>(), input.Next<int16_t>(), {}, input.ConsumeIntegralInRange<uint16_t>(0, 2047)});
        link->SendUnreliable(batch.Written());
    }

    void SendSomething() {
        if (input.OneIn(200)) return link->SendReliable(HandshakeFrame(input.Next<AuthResponse>()));
        if (input.OneIn(100)) return link->SendReliable(input.ConsumeBytes<uint8_t>(input.Next<uint8_t>()));
        switch (input.ConsumeIntegralInRange(0, 6)) {
        case 0: return SendAbout<AvatarProtocol>(OwnShip);
        case 1: return SendAbout<AvatarProtocol>(OtherShip);
        case 2: return SendAbout<NetworkNpcProtocol>(Pirate);
        default: {
            const NetId ship = input.OneIn(32) ? OtherShip : OwnShip;
            return Send(Frame::Reply, ship, input.Call(AvatarProtocol::Replies{}));
        }
        }
    }

    Arbitrary& input;
    BackendFaults faults;
    TestBackend backend{*http};
    Listener listener{Address{.port = Manager::Instance()->Config.Port}, 45};
    std::shared_ptr<Link> link;
};

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Arbitrary input(data, size);
    Ambush(input).Play();
    GameSession::End();
    return 0;
}
