/*
 * Polls the backend for commands that were queued for a captain and applies them to the live ship.
 * The tick starts one poll at a time, spaced by a time per captain and a budget per frame. The
 * poll then awaits the commands in queue order, and both the teleport and the inventory refresh
 * fetch fresh state from the backend before they tell the client.
 */
#include "engine/core/Clock.h"
#include "engine/text/Text.h"
#include "online/avatar/AvatarReports.h"
#include "online/avatar/AvatarServerState.h"
#include "online/backend/HttpEconomyAuthority.h"
#include "world/rules/WorldMapTopology.h"

namespace Galeborne::Online {

namespace {

constexpr double AdminPollInterval = 2;
/// A full server needs 3.3. Captains who came back together after a restart would else poll in one frame for ever.
constexpr int AdminPollsPerFrame = 6;

// The counters are static, so all avatars share them. The first call in a new frame resets the
// count, and the seventh in the same frame is refused; that captain tries again on a later tick.
bool TakePollTurn() {
    static int64_t frame = -1;
    static int polls = 0;
    if (std::exchange(frame, Clock::FrameCount()) != Clock::FrameCount()) polls = 0;
    return ++polls <= AdminPollsPerFrame;
}

}

void NetworkPlayerAvatar::TickAdminCommands() {
    // TakePollTurn stands last because asking already uses up a turn, so captains whose poll is
    // not yet due must not reach it.
    if (!state.serverInitialized || authority->adminCommandPoll.IsRunning() ||
        Net::Time() < authority->nextAdminCommandPoll || !TakePollTurn())
        return;
    authority->nextAdminCommandPoll = Net::Time() + AdminPollInterval;
    if (GuidPlayerId()) authority->adminCommandPoll = PollAdminCommands();
}

Task<> NetworkPlayerAvatar::PollAdminCommands() {
    const auto queue = co_await OrOnError(HttpEconomyAuthority::GetServerAdminCommandsAsync(PlayerId()));
    if (!queue) co_return;
    for (const AdminCommand& command : queue->commands) {
        if (Text::EqualsIgnoreCase(command.commandType, "teleport")) co_await ApplyAdminTeleport();
        if (Text::EqualsIgnoreCase(command.commandType, "refresh_inventory")) co_await ApplyAdminInventoryRefresh();
    }
}

Task<> NetworkPlayerAvatar::ApplyAdminTeleport() {
    const auto world = co_await HttpEconomyAuthority::GetServerWorldAsync(PlayerId());
    if (!IsServer() || !world || !World::WorldMapTopology::IsValid(world->mapId)) co_return;

    // The client leaves a private instance only when it is told so.
    ServerAbandonBonusMap();
    ServerLeaveTutorial();

    const std::string map = World::WorldMapTopology::Normalize(world->mapId);
    const ShipPose pose = PoseOf(*world);
    MoveToMap(map, {NearestWater(pose.position, map), pose.rotation});
    StopRepair();
    SetServerHealth(Math::Clamp01(world->healthRatio));
    // The ship has just taken over the backend's record, so it counts as saved and carries that
    // record's revision.
    authority->worldDirty = false;
    authority->worldRevision = world->revision;

    SendInitialized();
    Send(TargetMapChangeNotice{fmt::format("Yönetici tarafından {} haritasına ışınlandın.", map)});
}

Task<> NetworkPlayerAvatar::ApplyAdminInventoryRefresh() {
    const auto inventory = co_await HttpEconomyAuthority::GetServerInventoryAsync(PlayerId());
    const auto balance = co_await HttpEconomyAuthority::GetServerEconomyAsync(PlayerId());
    if (!inventory && !balance) co_return;
    ConfirmLevel(balance);

    // Built on the current run because the client sets its bonus panel from this same message; a
    // blank report would switch the panel off in the middle of a run.
    TargetBonusMapChanged refresh = BonusRunReport();
    refresh.inventoryJson = ReportJson(inventory);
    refresh.economyJson = ReportJson(balance);
    Send(refresh);
    Send(TargetMapChangeNotice{"Yönetici envanterini güncelledi."});
}

}
