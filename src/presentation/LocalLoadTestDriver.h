#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace Galeborne::Online {
class NetworkNpcAvatar;
class NetworkPlayerAvatar;
}

namespace Galeborne::Presentation {

/// Turns a client started with "-local-load-test=" into a bot: it hunts pirates, or runs one of four test modes.
/// Bots pair up by the digits of their ids, 1 with 2 and 3 with 4, and the odd one attacks.
class LocalLoadTestDriver : public Component {
public:
    /// A start-up hook; does nothing in an ordinary client.
    static void Install();
    [[nodiscard]] static int32_t LoadTestOrdinal();

private:
    enum class Mode { Hunt, MapCycle, PvpIsolation, PvpSync, PvpLifecycle };

    void OnCreate() override;
    void OnFrame() override;

    [[nodiscard]] bool IsAttacker() const { return loadTestOrdinal % 2 == 1; }
    void Duel(Online::NetworkPlayerAvatar& avatar);
    void ProbeIsolation(Online::NetworkPlayerAvatar& avatar);
    void Hunt(Online::NetworkPlayerAvatar& avatar);

    Mode mode = Mode::Hunt;
    int32_t loadTestOrdinal = 1;
    bool pvpPrepared = false;
    /// The pirate last fired at.
    Handle<const Online::NetworkNpcAvatar> quarry;

    // Unscaled times.
    float nextMove = 0;
    float nextAttack = 0;
    float nextRespawn = 0;
    float nextMapCycle = 0;
    float nextIsolationProbe = 0;
    float nextPvpSyncLog = 0;
    float nextPvpPrepare = 0;
};

}
