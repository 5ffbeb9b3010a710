// A hostile game server and a backend that answers rubbish, against the real client with a signed-in captain.
// The client, its connection and the backend are made once. Each input finds the ships it spoke of spawned afresh, the
// captain's first reply sent again, the windows it opened closed, and the session and the connection whole again. What
// other replies put into the captain's wallet, hold and journal stays, as it would in a long session.

#define GALEBORNE_FUZZ_KEEPS_ITS_WORLD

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
#include "ui/hud/BattleHud.h"
#include "ui/shell/ModalPanelCoordinator.h"

#include <bitset>

using namespace Galeborne;
using namespace Galeborne::Net;
using namespace Galeborne::Online;
using namespace Galeborne::Testing;

namespace {

constexpr NetId OwnShip = 1, OtherShip = 2, Pirate = 3;
constexpr std::string_view Barrel = "World/SeaBarrel/barrel";

class Ambush final : public FuzzedClient {
public:
    Ambush() {
        backend.interceptor = [this](const Http::Request& request) {
            return faults.Spoil(faults.Decide().fault, backend.Answer(request));
        };
        // The one piece of art whose absence is an error.
        Assets::Provide(Barrel, FileDecoder().DecodeModel(Files::FindResource(Barrel, ".glb").value()));
    }

    void Play(Arbitrary& story) {
        input = &story;
        PutBack();
        while (!input->IsSpent() && GameSession::IsAuthenticated()) {
            if (!Client::Connected()) Welcome();
            for (int count = input->ConsumeIntegralInRange(1, 6); count > 0; --count) SendSomething();
            Exchange(input->OneIn(16) ? 3 : FrameSeconds, drawn);
            if (input->OneIn(8)) {
                pressed = true;
                PressSomeKey(*input);
            }
        }
    }

private:
    /// Puts back what the last input changed of what an honest server says first, and only that.
    void PutBack() {
        faults = BackendFaults(input->ConsumeIntegral<uint8_t>());
        // Drawing costs the most, so the input says whether its frames are drawn.
        drawn = input->ConsumeBool();
        if (input->OneIn(2)) faults.Set(BackendFault::Rubbish, 0.5);
        input->ids = {0, OwnShip, OtherShip, Pirate};
        input->words.insert(input->words.end(),
                            {"Rauf", account.PlayerId, R"({"gold":-1,"iron":2147483647,"level":99})"});
        // The last input's requests and log lines go, so that memory stays flat.
        http->sent.clear();
        logged.clear();

        if (std::exchange(pressed, false)) {
            UI::BattleHud::CloseTransientPanels();
            UI::ModalPanelCoordinator::CloseOthers(Scene::Find("PlayerShip"));
        }
        if (!GameSession::IsAuthenticated()) SignIn();
        if (!Client::Connected() || !link) return Welcome();
        for (const NetId id : {OwnShip, OtherShip, Pirate})
            if (touched[id]) SpawnHonestly(id);
        // The captain's own state came from replies, and the first reply sets it again.
        if (std::exchange(replied, false) && !touched[OwnShip]) link->SendReliable(initialized);
        touched.reset();
    }

    void SignIn() {
        GameSession::Begin(account);
        Clock::SetTimeScale(1);
    }

    void Exchange(double seconds, bool paint = false) {
        listener.Flush();
        RunCheckedFrame(seconds, paint);
        for (const auto& opened : listener.Receive(Clock::PreciseUnscaledTime(), 1)) link = opened;
        while (link && link->ReceiveReliable()) {
        }
    }

    /// An honest beginning, so that the client is in the state in which it believes the most.
    void Welcome() {
        link.reset();
        Manager::Instance()->StartClient();
        while (!link) Exchange(0.2);
        link->SendReliable(HandshakeFrame(AuthResponse{.Success = true}));
        for (const NetId id : {OwnShip, OtherShip, Pirate}) SpawnHonestly(id);
        touched.reset();
        replied = false;
        Exchange(FrameSeconds);
    }

    /// A ship that the client still has leaves first, so that nothing of it stays behind.
    void SpawnHonestly(NetId id) {
        if (Client::Find(id)) Send(Frame::Despawn, id, {});
        link->SendReliable(honestSpawns[id]);
        if (id == OwnShip) link->SendReliable(initialized);
    }

    void Send(Frame frame, NetId id, Bytes body) { link->SendReliable(CallFrame(frame, id, body)); }

    template <class Protocol>
    static Buffer SpawnFrame(NetId id, bool own, const Placement& placement, const typename Protocol::State& state) {
        return CallFrame(Frame::Spawn, id, Encode(std::string(Protocol::Template), own, placement, state));
    }

    template <class Protocol>
    void Spawn(NetId id, bool own, const Placement& placement, const typename Protocol::State& state) {
        link->SendReliable(SpawnFrame<Protocol>(id, own, placement, state));
    }

    /// How an honest server brings each ship in: written once, since writing costs more than sending.
    static std::array<Buffer, Pirate + 1> HonestSpawns() {
        const AvatarState afloat{.serverInitialized = true};
        return {{{},
                 SpawnFrame<AvatarProtocol>(OwnShip, true, {}, afloat),
                 SpawnFrame<AvatarProtocol>(OtherShip, false, {}, afloat),
                 SpawnFrame<NetworkNpcProtocol>(Pirate, false, {}, {})}};
    }

    template <class Protocol>
    void SendAbout(NetId id) {
        using State = typename Protocol::State;
        touched.set(id);
        switch (input->ConsumeIntegralInRange(0, 7)) {
        case 0: return Send(Frame::Broadcast, id, input->Call(typename Protocol::Broadcasts{}));
        case 1: return Send(Frame::Placement, id, Encode(input->Next<Placement>()));
        case 2: return SendStep(id);
        case 3: {
            if (input->ConsumeBool()) Send(Frame::Despawn, id, {});
            const bool own = (id == OwnShip) != input->OneIn(16);
            const auto placement = input->Next<Placement>();
            return Spawn<Protocol>(id, own, placement, input->Next<State>());
        }
        default: {
            Writer delta;
            const uint64_t field = uint64_t{1} << input->ConsumeIntegralInRange<size_t>(0, FieldCount<State> - 1);
            WriteDelta(delta, field, input->Next<State>());
            return Send(Frame::Changes, id, delta.Written());
        }
        }
    }

    void SendStep(NetId id) {
        PoseBatch batch(input->ConsumeIntegral<uint16_t>());
        batch.Add(
            id, {input->Next<int16_t>(), input->Next<int16_t>(), {}, input->ConsumeIntegralInRange<uint16_t>(0, 2047)});
        link->SendUnreliable(batch.Written());
    }

    void SendSomething() {
        // Either may leave any of the ships in any state.
        if (input->OneIn(200)) {
            touched.set();
            return link->SendReliable(HandshakeFrame(input->Next<AuthResponse>()));
        }
        if (input->OneIn(100)) {
            touched.set();
            return link->SendReliable(input->ConsumeBytes<uint8_t>(input->Next<uint8_t>()));
        }
        switch (input->ConsumeIntegralInRange(0, 6)) {
        case 0: return SendAbout<AvatarProtocol>(OwnShip);
        case 1: return SendAbout<AvatarProtocol>(OtherShip);
        case 2: return SendAbout<NetworkNpcProtocol>(Pirate);
        default: {
            const NetId ship = input->OneIn(32) ? OtherShip : OwnShip;
            ship == OwnShip ? void(replied = true) : void(touched.set(ship));
            return Send(Frame::Reply, ship, input->Call(AvatarProtocol::Replies{}));
        }
        }
    }

    Arbitrary* input = nullptr;
    BackendFaults faults{0};
    TestBackend backend{*http};
    const AuthResult account = backend.Register("Rauf");
    Listener listener{Address{.port = Manager::Instance()->Config.Port}, 45};
    std::shared_ptr<Link> link;
    const std::array<Buffer, Pirate + 1> honestSpawns = HonestSpawns();
    const Buffer initialized =
        CallFrame(Frame::Reply, OwnShip, AvatarProtocol::Replies::Pack(TargetInitialized{"1/1", {}, 25'000, 1}));
    /// The ships of which the input said more than replies.
    std::bitset<Pirate + 1> touched;
    bool replied = false;
    bool pressed = false;
    bool drawn = false;
};

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Lives as long as the process, whose end is the client's end.
    static Ambush& ambush = *new Ambush;
    ForgetUnwoundFrames();
    Arbitrary input(data, size);
    ambush.Play(input);
    return 0;
}
