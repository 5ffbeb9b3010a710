/*
 * Takes a captain into a tutorial map of his own and brings him back to where he was. Client
 * requests become commands; the server checks them, moves the ship and answers with the resulting
 * map and pose, which the client then applies to its map manager and local ship. The way back is
 * kept in authority->tutorialReturn between entry and exit, so it must be stored before the move.
 */
#include "online/avatar/AvatarOwnerState.h"
#include "online/avatar/AvatarServerState.h"
#include "online/avatar/rules/CommandRules.h"
#include "online/avatar/rules/VoyageRules.h"
#include "online/session/NetworkNpcWorldManager.h"
#include "quests/NewCaptainTutorial.h"
#include "world/MapWorldManager.h"
#include "world/rules/MapExtent.h"
#include "world/rules/PvpZonePolicy.h"

namespace Galeborne::Online {

using namespace World;

namespace {

constexpr Vec3 ArrivalPosition{0, MapExtent::SailingHeight, 0};
constexpr float ArrivalHeading = 35;

}

bool NetworkPlayerAvatar::IsOnTutorialMap() const {
    return MapWorldManager::IsTutorialMapId(state.mapId);
}

ReturnPoint NetworkPlayerAvatar::WayBack() const {
    return {WorldMapTopology::Normalize(state.mapId), CurrentPose()};
}

void NetworkPlayerAvatar::ReturnTo(const ReturnPoint& point) {
    // The stored position is moved to the nearest water on the destination map, while the heading
    // is kept as it was.
    MoveToMap(point.map, {NearestWater(point.pose.position, point.map), point.pose.rotation});
}

void NetworkPlayerAvatar::RequestEnterTutorial() {
    Send(CmdEnterTutorial{});
}

void NetworkPlayerAvatar::RequestTutorialTarget() {
    Send(CmdRequestTutorialTarget{});
}

void NetworkPlayerAvatar::RequestExitTutorial() {
    Send(CmdExitTutorial{});
}

void NetworkPlayerAvatar::On(CmdEnterTutorial) {
    if (!AllowCommand(authority->nextTutorialCommand, CommandRules::TutorialEntry) || IsSunk()) return;
    // A captain already inside skips the move and simply gets the reply again. Storing the way
    // back a second time would make the tutorial map its own exit.
    if (!IsOnTutorialMap()) {
        if (IsInServerCombat() || !PvpZonePolicy::IsSafeZone(state.mapId)) return;
        authority->tutorialReturn = WayBack();
        // The player id in the map name gives each captain a separate instance, and later steps
        // read that name back from state.mapId.
        MoveToMap(std::string(MapWorldManager::TutorialMapPrefix) + PlayerId(),
                  {ArrivalPosition, Math::Euler(0, ArrivalHeading, 0)});
        if (auto* npcs = NetworkNpcWorldManager::Instance()) npcs->ResetTutorialTargets(state.mapId);
        StopRepair();
    }
    Send(TargetEnterTutorial{state.mapId, CurrentPose()});
}

void NetworkPlayerAvatar::On(CmdRequestTutorialTarget) {
    // The three tutorial commands share one pacing clock, so a target request can be refused for
    // following an entry too closely.
    if (!AllowCommand(authority->nextTutorialCommand, CommandRules::TutorialTarget) || !IsOnTutorialMap()) return;
    if (auto* npcs = NetworkNpcWorldManager::Instance()) npcs->EnsureTutorialTarget(state.mapId, this);
}

void NetworkPlayerAvatar::On(CmdExitTutorial) {
    if (AllowCommand(authority->nextTutorialCommand, CommandRules::TutorialExit)) ServerLeaveTutorial();
}

void NetworkPlayerAvatar::ServerLeaveTutorial() {
    // Without this check, an exit sent from an ordinary map would throw the ship back to an old
    // return point.
    if (!IsOnTutorialMap()) return;
    ReturnTo(authority->tutorialReturn);
    Send(TargetExitTutorial{state.mapId, CurrentPose()});
}

void NetworkPlayerAvatar::ServerNotifyTutorialNpcSunk() {
    if (Net::Server::Require("ServerNotifyTutorialNpcSunk")) Send(TargetTutorialNpcSunk{});
}

void NetworkPlayerAvatar::On(const TargetEnterTutorial& reply) {
    if (auto* maps = MapWorldManager::Instance())
        maps->EnterTutorialMap(reply.instanceMap, reply.pose.position, reply.pose.rotation);
    PlaceLocalShip(reply.pose);
}

void NetworkPlayerAvatar::On(const TargetExitTutorial& reply) {
    // A destination that does not split into level and column falls back to the default
    // MapDefinition.
    const auto [level, column] = VoyageRules::SplitMapId(reply.destination).value_or(MapDefinition{});
    if (auto* maps = MapWorldManager::Instance())
        maps->ExitTutorialMap(level, column, reply.pose.position, reply.pose.rotation);
    PlaceLocalShip(reply.pose);
    // The tutorial asks for this only after its last step; an operator's teleport must not be undone by it.
    if (auto* tutorial = PlayerShipComponent<Quests::NewCaptainTutorial>()) tutorial->NotifyInstanceClosed();
}

void NetworkPlayerAvatar::On(TargetTutorialNpcSunk) {
    if (auto* tutorial = PlayerShipComponent<Quests::NewCaptainTutorial>()) tutorial->NotifyTutorialNpcSunk();
}

}
