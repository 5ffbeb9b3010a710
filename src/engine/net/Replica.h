#pragma once

#include "engine/net/Networked.h"
#include "engine/net/Protocol.h"

namespace Galeborne::Net {

/// A networked component whose messages and synchronised variables are declared once, as plain structs:
///
///     struct CmdRing { std::int32_t times; };
///     struct RpcRang { bool loud; };
///     struct BellProtocol {
///         static constexpr std::string_view Template = "Network/Bell";   // what clients instantiate
///         struct State { std::string name; float wear = 0; };           // the n-th member has dirty bit n
///         using Commands = Net::MessageList<CmdRing>;                    // owner to server
///         using Replies = Net::MessageList<>;                            // server to owner
///         using Broadcasts = Net::MessageList<RpcRang>;                  // server to all observers
///     };
///
///     class Bell : public Net::Replica<Bell, BellProtocol> {
///         friend Replica;
///         void On(CmdRing command) { state.wear += command.times; Send(RpcRang{true}); }   // or a Task<>
///         void On(RpcRang rang);
///         void OnSynchronised(const State& previous) override;           // change hooks
///     };
///
/// The server simply assigns to `state`; what differs from the last copy sent goes out at the send rate, and always
/// before a later reply or broadcast of the same object.
template <class Self, class Protocol>
class Replica : public Networked {
public:
    using State = typename Protocol::State;

    [[nodiscard]] const State& Synchronised() const { return state; }

protected:
    /// A command leaves only the local player, and on a host runs at once. A reply without an owner is dropped.
    template <class Message>
    void Send(const Message& message) {
        if constexpr (Protocol::Commands::template Contains<Message>) {
            if (!IsLocalPlayer()) return;
            if (IsServer())
                Deliver(message);
            else
                SendCall(CallKind::Command, Protocol::Commands::Pack(message));
        } else if constexpr (Protocol::Replies::template Contains<Message>) {
            SendCall(CallKind::Reply, Protocol::Replies::Pack(message));
        } else {
            SendCall(CallKind::Broadcast, Protocol::Broadcasts::Pack(message));
        }
    }

    /// Clients and hosts: `state` has taken new values. The first full state counts, against the defaults.
    virtual void OnSynchronised(const State& /*previous*/) {}

    State state;

private:
    friend Self;
    Replica() = default;

    template <class Message>
    void Deliver(Message message) {
        (void)static_cast<Self&>(*this).On(std::move(message));
    }

    [[nodiscard]] std::string_view TemplatePath() const final { return Protocol::Template; }
    void WriteState(Writer& writer) const final { writer.Write(state); }
    void ReadState(Reader& reader) final { OnSynchronised(std::exchange(state, reader.Last<State>())); }

    bool WriteChanges(Writer& writer) final {
        const std::uint64_t mask = DirtyMask(published, state);
        if (mask == 0) return false;
        WriteDelta(writer, mask, state);
        // Only a host runs the change hooks for what it sends; a server copies over the last state sent, whose texts
        // already have their room.
        if (IsClient())
            OnSynchronised(std::exchange(published, state));
        else
            published = state;
        return true;
    }

    void ReadChanges(Reader& reader) final {
        State next = state;
        ReadDelta(reader, next);
        OnSynchronised(std::exchange(state, std::move(next)));
    }

    void ReceiveCall(CallKind kind, Reader& reader) final {
        const auto deliver = [&](auto message) { this->Deliver(std::move(message)); };
        switch (kind) {
        case CallKind::Command: return Protocol::Commands::Unpack(reader, deliver);
        case CallKind::Reply: return Protocol::Replies::Unpack(reader, deliver);
        case CallKind::Broadcast: return Protocol::Broadcasts::Unpack(reader, deliver);
        }
    }

    State published;
};

}
