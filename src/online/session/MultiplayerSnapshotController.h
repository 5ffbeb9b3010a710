#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "online/session/IRealtimePlayerService.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Galeborne::Online {

class RemotePlayerProxy;

/// Exchanges the local ship's state with a realtime player service and shows its captains as proxies.
/// The networked avatar switches it off for as long as it steers the ship; its captains are then put away and take no
/// broadside, so that they stand in no real sea.
class MultiplayerSnapshotController : public Component {
public:
    static constexpr float SendInterval = 0.1f;
    static constexpr float Timeout = 3.0f;

    CombatAttackResult RequestAttack(const RemotePlayerProxy* target, float damage, float range, float reloadDuration,
                                     int32_t ammunitionType, int32_t cannonCount);

    [[nodiscard]] bool IsInPvpCombat() const { return PvpCombatRemaining() > 0; }
    [[nodiscard]] float PvpCombatRemaining() const;
    [[nodiscard]] const std::string& LastCombatMessage() const { return lastCombatMessage; }
    [[nodiscard]] const std::string& LastAttackerNickname() const { return lastAttackerNickname; }

    void OnStart() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    [[nodiscard]] NetworkPlayerSnapshot LocalSnapshot();
    void SynchronizeProxies(const std::vector<NetworkPlayerSnapshot>& snapshots);
    void ApplyCombatEvent(const NetworkCombatEvent& event);
    void ShowProxies(bool shown);

    std::unique_ptr<IRealtimePlayerService> service;
    std::map<std::string, Handle<RemotePlayerProxy>> remotes;
    std::string lastCombatMessage;
    std::string lastAttackerNickname;
    float nextSend = 0;
    float pvpCombatUntil = 0;
};

}
