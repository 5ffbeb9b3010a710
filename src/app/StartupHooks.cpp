/*
 * Lists the functions that the engine calls at startup, grouped by stage: statics to reset, work
 * before the scene, the scene itself and work after it. ClientHooks starts from the server's
 * lists, so a hook added to ServerHooks runs in both programs.
 */
#include "app/StartupHooks.h"

#include "app/ClientScene.h"
#include "online/avatar/NetworkPlayerAvatar.h"
#include "online/session/NetworkBootstrap.h"
#include "online/session/OnlineFlowBootstrap.h"
#include "presentation/ClientPerformanceMonitor.h"
#include "presentation/GameAudioBus.h"
#include "presentation/LocalLoadTestDriver.h"
#include "presentation/RuntimeDiagnosticLog.h"
#include "presentation/ShipSinkingBurst.h"
#include "presentation/ocean/OceanBoundaryExtension.h"
#include "presentation/ocean/SeabedDecorationSystem.h"
#include "quests/CaptainIntroVideo.h"
#include "ui/shell/PirateCursor.h"
#include "world/FleetIslandPersistence.h"
#include "world/FleetIslandWorld.h"
#include "world/IslandWorldSystem.h"
#include "world/MapWorldBootstrap.h"
#include "world/NpcSeaRoute.h"
#include "world/rules/FleetTowerState.h"

namespace Galeborne::App {

// Sets no scene hook; ClientHooks fills that stage in.
StartupHooks ServerHooks() {
    return {
        .resetStatics =
            {
                World::NpcSeaRoute::Reset,
                World::FleetTowerState::Reset,
                World::FleetIslandPersistence::Reset,
                Online::NetworkPlayerAvatar::ResetDefenseClock,
                Quests::CaptainIntroVideo::ResetState,
            },
        .beforeScene = {Presentation::RuntimeDiagnosticLog::Install},
        .afterScene =
            {
                World::MapWorldBootstrap::Create,
                World::IslandWorldSystem::Create,
                Online::NetworkBootstrap::CreateRuntime,
                Presentation::GameAudioBus::Install,
                Presentation::ClientPerformanceMonitor::Install,
            },
    };
}

// The client starts as the server does, and adds to that. A hook that needs a window skips itself without one.
StartupHooks ClientHooks(SceneOptions options) {
    // These run behind the five afterScene hooks of the server, so they can count on the map
    // world, the islands and the network runtime having been created.
    const StartupHooks::Hooks clientOnly = {
        World::FleetIslandWorld::Create,
        UI::PirateCursor::Apply,
        Presentation::ShipSinkingBurst::Install,
        Presentation::OceanBoundaryExtension::Install,
        Presentation::SeabedDecorationSystem::Install,
        Presentation::LocalLoadTestDriver::Install,
        // Last, since a handed-over session signs in at once and needs all the rest.
        Online::OnlineFlowBootstrap::Start,
    };
    StartupHooks hooks = ServerHooks();
    // Replaces the whole scene list. The options are captured by value, because the hook runs
    // after this function has returned.
    hooks.scene = {[options] { BuildClientScene(options); }};
    // Appending keeps the order inside both lists, and so keeps the sign-in last of all.
    hooks.afterScene.insert(hooks.afterScene.end(), clientOnly.begin(), clientOnly.end());
    return hooks;
}

}
