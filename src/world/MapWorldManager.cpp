/*
 * Moves the local ship between public maps and private tutorial or bonus instances. The methods
 * that change the map set the map state first and raise MapChanged only after it, so a listener
 * that asks for the current map gets the new one. A private instance is held as an id beside the
 * public map and takes precedence over it until it is cleared. The static queries go through the
 * one live manager and fall back to defaults without it.
 */
#include "world/MapWorldManager.h"

#include "combat/Damageable.h"
#include "combat/PlayerProgression.h"
#include "engine/core/Clock.h"
#include "world/ClickToMoveShip.h"
#include "world/IsometricCameraController.h"
#include "world/MapSpawnSystem.h"
#include "world/NpcShipController.h"
#include "world/NpcWorldManager.h"
#include "world/PlayerShip.h"

namespace Galeborne::World {

namespace {

constexpr float NoticeDuration = 3.0f;

Handle<MapWorldManager> instance;

// Only the height is handed on; the ship's present x and z play no part in the call.
void MoveToSafePoint(Entity& ship) {
    ship.SetPosition(NpcWorldManager::FindSafeSpawnPoint(ship.Position().y));
}

}

MapWorldManager* MapWorldManager::Instance() {
    return instance;
}

std::string MapWorldManager::CurrentMapId() {
    return instance ? instance->ActiveMapId() : std::string(WorldMapTopology::DefaultMapId);
}

std::string MapWorldManager::CurrentMapLabel() {
    const std::string mapId = CurrentMapId();
    if (IsTutorialMapId(mapId)) return "EĞİTİM";
    return IsBonusMapId(mapId) ? "BONUS HARİTA" : mapId;
}

int MapWorldManager::PlayerLevel() {
    const auto* progression = PlayerShipComponent<Combat::PlayerProgression>();
    return progression ? progression->Level() : 1;
}

std::optional<MapDefinition> MapWorldManager::GetNeighbour(MapDirection direction) const {
    // Counts from the public map, even while the ship is in a private instance.
    return WorldMapTopology::Neighbour(current, direction);
}

void MapWorldManager::OnCreate() {
    // The first manager keeps the role; a later one destroys its own entity and leaves the handle
    // alone.
    if (instance)
        Owner().Destroy();
    else
        instance = this;
}

void MapWorldManager::SynchronizeAuthoritativeMap(int level, int column, Vec3 position, Quat rotation,
                                                  bool announceArrival) {
    // An invalid pair changes nothing, so a ship in a private instance stays there.
    if (!IsValid(level, column)) return;

    // ActiveMapId prefers this id to the public map, so it must be gone before anything below asks
    // for the map.
    tutorialMapId.clear();
    current = {level, column};
    hasOffer = false;
    crossing = Crossing::Idle;
    PlaceShip(position, rotation);
    RebuildLocalPopulation();
    MapChanged.Raise(current.Id());
    if (announceArrival) ShowNotice(current.Id() + " haritasına geçildi.");
}

void MapWorldManager::RestoreAccountMap(int level, int column) {
    current = WorldMapTopology::TryParse(WorldMapTopology::CampaignMap(level, column)).value_or(MapDefinition{});
    // Inside a private instance only the public map is remembered; the ship, the population and
    // the listeners are left alone.
    if (IsPrivateMap()) return;

    if (player) MoveToSafePoint(*player);
    RebuildLocalPopulation();
    RecenterCamera();
    MapChanged.Raise(current.Id());
}

void MapWorldManager::EnterTutorialMap(std::string_view instanceId, Vec3 position, Quat rotation) {
    if (IsTutorialMapId(instanceId))
        EnterPrivateMap(instanceId, position, rotation, "Tek kişilik eğitim alanına girdin.");
}

void MapWorldManager::EnterBonusMap(std::string_view instanceId, Vec3 position, Quat rotation) {
    if (IsBonusMapId(instanceId)) EnterPrivateMap(instanceId, position, rotation, "Bonus haritaya girdin.");
}

void MapWorldManager::EnterPrivateMap(std::string_view instanceId, Vec3 position, Quat rotation,
                                      std::string_view greeting) {
    // Holds bonus ids too, despite its name. The public map is not touched, so Current() still
    // gives it.
    tutorialMapId = instanceId;
    hasOffer = false;
    // The ship has left the border: neither the countdown nor the wait for its answer has any meaning now.
    crossing = Crossing::Idle;
    PlaceShip(position, rotation);
    MapChanged.Raise(ActiveMapId());
    ShowNotice(greeting);
}

void MapWorldManager::ExitTutorialMap(int level, int column, Vec3 position, Quat rotation) {
    tutorialMapId.clear();
    // Unlike SynchronizeAuthoritativeMap, an invalid pair falls back to the default map here,
    // because the private id is already gone.
    current = IsValid(level, column) ? MapDefinition{level, column} : MapDefinition{};
    PlaceShip(position, rotation);
    MapChanged.Raise(current.Id());
    ShowNotice(current.Id() + " haritasına döndün.");
}

void MapWorldManager::ExitBonusMap(int level, int column, Vec3 position, Quat rotation) {
    ExitTutorialMap(level, column, position, rotation);
}

std::string MapWorldManager::Notice() const {
    // Unscaled time lets a notice run out even when game time is slowed or stopped.
    return Clock::UnscaledTime() < noticeUntil ? notice : std::string();
}

void MapWorldManager::ShowNotice(std::string_view value) {
    notice = value;
    noticeUntil = Clock::UnscaledTime() + NoticeDuration;
}

void MapWorldManager::ResolvePlayer() {
    // The early return also keeps OnPlayerDamaged from being subscribed twice to the same ship.
    if (player) return;
    player = FindPlayerShip();
    health = PlayerShipComponent<Combat::Damageable>();
    if (health) health->Damaged.Subscribe(this, [this](Combat::Damageable&, float) { OnPlayerDamaged(); });
}

void MapWorldManager::StopShip() {
    if (auto* movement = PlayerShipComponent<ClickToMoveShip>()) movement->StopMovement();
}

void MapWorldManager::PlaceShip(Vec3 position, Quat rotation) {
    ResolvePlayer();
    if (player) player->SetPose(position, rotation);
    // A movement order from before the change must not carry on from the new position.
    StopShip();
    RecenterCamera();
}

void MapWorldManager::RecenterCamera() {
    IsometricCameraController* camera = IsometricCameraController::OnMainCamera();
    if (!camera || !player) return;
    camera->SetTarget(player);
    camera->RecenterOnTarget(true);
}

void MapWorldManager::RebuildLocalPopulation() {
    for (const NpcShipController* ship : Scene::All<NpcShipController>()) {
        const auto* shipHealth = ship->Owner().Get<Combat::Damageable>();
        // Sunk ships are skipped because NpcShipController::Respawn gives them a place of their
        // own. A ship without a Damageable is moved like a living one.
        if (shipHealth && shipHealth->IsDead()) continue;
        MoveToSafePoint(ship->Owner());
        ship->Owner().SetRotation(MapSpawnSystem::RandomHeading());
    }
}

}
