/*
 * Fits the player's ship with the components of a signed-in game, from respawning and crew to chat
 * and the HUD panels. CompleteSignIn calls it last, once the session has begun and game time runs
 * again. Everything hangs on the one entity named "PlayerShip", which is looked up afresh on each
 * call.
 */
#include "ui/shell/AuthenticationScreen.h"

#include "combat/BoardingController.h"
#include "combat/CrewSystem.h"
#include "engine/core/Scene.h"
#include "engine/text/Text.h"
#include "online/backend/AutomaticAccountPersistence.h"
#include "online/session/PlayerRespawnController.h"
#include "online/session/PvPRankingSystem.h"
#include "presentation/ShipWakeEffect.h"
#include "quests/DailyLoginRewardsHud.h"
#include "quests/EventCalendarHud.h"
#include "quests/NewCaptainTutorial.h"
#include "social/ChatController.h"
#include "social/FleetController.h"
#include "social/GroupController.h"
#include "ui/panels/BonusStatusHud.h"
#include "ui/panels/CaptainLogHud.h"
#include "ui/panels/SkillsHud.h"
#include "ui/panels/SpyHud.h"
#include "ui/panels/StatisticsHud.h"
#include "ui/panels/WealthHud.h"
#include "ui/shell/PlayerCareerStats.h"
#include "ui/shell/SettingsHud.h"
#include "world/PlayerShipVisualMotion.h"
#include "world/ShipRenderDistanceOptimizer.h"

namespace Galeborne::UI {

// The order matters: a component looks for the earlier ones when it is created.
void AuthenticationScreen::AttachRespawnController() {
    // Without a ship nothing is attached and no error is raised, although the session has already
    // begun by then.
    Entity* ship = Scene::Find("PlayerShip");
    if (!ship) return;

    ship->Ensure<Online::PlayerRespawnController>();
    ship->Ensure<Online::PvPRankingSystem>();
    ship->Ensure<Combat::CrewSystem>();
    ship->Ensure<Combat::BoardingController>();
    ship->Ensure<Online::AutomaticAccountPersistence>();
    Presentation::ShipWakeEffect::Ensure(ship, nullptr);
    World::ShipRenderDistanceOptimizer::Ensure(*ship);
    // Picks the ship models by name prefix, whatever the case: "playermodel_a" matches, "Model_a"
    // does not. The loop sees only the children present now, so a model added later gets no visual
    // motion from here.
    for (Entity* child : ship->Children())
        if (Text::StartsWithIgnoreCase(child->Name(), "PlayerModel_")) World::PlayerShipVisualMotion::Attach(*child);
    ship->Ensure<Social::GroupController>();
    ship->Ensure<Social::ChatController>();
    ship->Ensure<Social::FleetController>();
    ship->Ensure<Quests::DailyLoginRewardsHud>();
    ship->Ensure<SettingsHud>();
    ship->Ensure<Quests::NewCaptainTutorial>();
    ship->Ensure<SkillsHud>();
    ship->Ensure<WealthHud>();
    ship->Ensure<Quests::EventCalendarHud>();
    ship->Ensure<BonusStatusHud>();
    ship->Ensure<CaptainLogHud>();
    ship->Ensure<SpyHud>();
    ship->Ensure<StatisticsHud>();
    ship->Ensure<PlayerCareerStats>();
}

}
