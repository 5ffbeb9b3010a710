#pragma once

#include "engine/net/Interest.h"

namespace Galeborne::Online {

/// Sends a ship only to the captains on its map, which keeps regions and private instances apart on the wire.
class MapInterestManagement : public Net::Interest {
public:
    [[nodiscard]] static MapInterestManagement* Instance() { return instance.Get(); }
    /// `observer` is the player object of the connection in question, if it has one.
    [[nodiscard]] static bool CanObserve(const Net::Networked* object, const Net::Networked* observer);

    void ActivateServer();
    /// For after a ship has changed maps. Any number of requests in a frame cost one rebuild.
    void RequestWorldRebuild();

    [[nodiscard]] bool Sees(const Net::Connection& connection, const Net::Networked& object) const override;
    [[nodiscard]] std::optional<std::string_view> AreaOf(const Net::Networked& object) const override;

private:
    void OnCreate() override { instance = this; }
    void OnLateFrame() override;

    static inline Handle<MapInterestManagement> instance;

    bool rebuildRequested = false;
};

}
