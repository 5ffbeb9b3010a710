#include "app/StartupHooks.h"

#include "app/ClientScene.h"
#include "presentation/RuntimeDiagnosticLog.h"
#include "presentation/ShipSinkingBurst.h"
#include "presentation/ocean/OceanBoundaryExtension.h"
#include "presentation/ocean/SeabedDecorationSystem.h"

namespace Galeborne::App {
namespace {

/// What both roles start with. A hook that needs a window skips itself without one.
StartupHooks SharedHooks() {
    return {
        .resetStatics = {},
        .beforeScene = {Presentation::RuntimeDiagnosticLog::Install},
        .afterScene = {Presentation::ShipSinkingBurst::Install, Presentation::OceanBoundaryExtension::Install,
                       Presentation::SeabedDecorationSystem::Install},
    };
}

}

StartupHooks ClientHooks(SceneOptions options) {
    StartupHooks hooks = SharedHooks();
    hooks.scene.emplace_back([options] { BuildClientScene(options); });
    return hooks;
}

StartupHooks ServerHooks() {
    return SharedHooks();
}

}
