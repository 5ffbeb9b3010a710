/*
 * Fixes what a computer-driven ship sends: State holds its lasting facts, two broadcasts carry
 * passing effects against a victim named by network id, and the command and reply lists are empty.
 */
#pragma once

#include "engine/net/Protocol.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Galeborne::Online {

struct RpcShowDragonFlame {
    Net::NetId victimNetId;
    bool heavy;
};

struct RpcShowNpcBroadside {
    Net::NetId victimNetId;
    int32_t ammunition;
};

/// What a computer-driven ship puts on the wire.
struct NetworkNpcProtocol {
    static constexpr std::string_view Template = "Network/NetworkNpcAvatar";

    struct State {
        std::string npcName;
        std::string mapId = "1/1";
        /// A `World::NpcArchetype`.
        int32_t archetype = 0;
        float maximumHealth = 25000;
        float currentHealth = 25000;
        bool sunk = false;
        /// A boarding has succeeded in this life.
        bool boarded = false;
        // While this is false, NetworkNpcView builds neither a model nor a placeholder.
        bool useModelVisual = false;
    };

    using Commands = Net::MessageList<>;
    using Replies = Net::MessageList<>;
    using Broadcasts = Net::MessageList<RpcShowDragonFlame, RpcShowNpcBroadside>;
};

}
