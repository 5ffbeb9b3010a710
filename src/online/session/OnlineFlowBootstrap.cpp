/*
 * Makes sure the scene has a login screen, held under the service name "OnlineFlow".
 */
#include "online/session/OnlineFlowBootstrap.h"

#include "engine/core/Scene.h"
#include "ui/shell/AuthenticationScreen.h"

namespace Galeborne::Online {

void OnlineFlowBootstrap::Start() {
    Scene::EnsureService<UI::AuthenticationScreen>("OnlineFlow");
}

}
