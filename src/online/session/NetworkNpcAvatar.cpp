/*
 * Keeps the life of a computer-driven ship on the server, from its figures and first position
 * through damage and boarding to sinking and rewards. The Configure methods set the figures and
 * begin a life, and Respawn begins another with the same figures. ServerTakeDamage records who did
 * how much; those shares decide who is hunted and, once Sink runs, who is paid. Each frame hands
 * over to ServerTick on the server alone, while the two effect messages are drawn by replicas that
 * aren't the server.
 */
#include "online/session/NetworkNpcAvatar.h"

#include "combat/Damageable.h"
#include "engine/core/Guid.h"
#include "engine/net/Server.h"
#include "engine/net/Time.h"
#include "engine/physics/Collider.h"
#include "online/avatar/NetworkPlayerAvatar.h"
#include "online/session/NetworkNpcView.h"
#include "online/session/NetworkNpcWorldManager.h"
#include "online/session/rules/MapNumbers.h"
#include "world/MapWorldManager.h"
#include "world/NpcSeaRoute.h"
#include "world/rules/NpcBalance.h"

namespace Galeborne::Online {

using World::NpcArchetype;
using World::NpcBalance;

namespace {

constexpr double RespawnSeconds = 5;
/// The part of all damage that earns a captain a reward.
constexpr float RewardedShare = 0.03f;
constexpr NpcFleetRules::ShipFigures TutorialFigures{.health = 6500, .damage = 650, .speed = 2.7f};

constexpr float SpeedOf(NpcArchetype type) {
    if (type == NpcArchetype::Dragon) return 4.1f;
    return type == NpcArchetype::Admiral ? 3.2f : 3.4f;
}

}

// Constructor and destructor are defined here because the header only declares NpcSeaRoute, and
// the unique_ptr needs the full type to delete it.
NetworkNpcAvatar::NetworkNpcAvatar() : seaRoute(std::make_unique<World::NpcSeaRoute>()) {}

NetworkNpcAvatar::~NetworkNpcAvatar() = default;

void NetworkNpcAvatar::BuildTemplate(Entity& ship) {
    ship.Add<BoxCollider>(Vec3(2.2f, 2.6f, 4.8f), Vec3(0, 1.3f, 0));
    ship.Add<NetworkNpcAvatar>();
}

void NetworkNpcAvatar::OnCreate() {
    Owner().Ensure<Combat::Damageable>().Configure(state.maximumHealth, Combat::CombatFaction::Npc);
    view = &Owner().Add<NetworkNpcView>(*this);
}

void NetworkNpcAvatar::OnFrame() {
    if (IsServer()) ServerTick();
}

void NetworkNpcAvatar::OnClientStart() {
    view->Refresh();
}

void NetworkNpcAvatar::On(RpcShowDragonFlame flame) {
    if (!IsServer()) view->ShowDragonFlame(flame.victimNetId, flame.heavy);
}

void NetworkNpcAvatar::On(RpcShowNpcBroadside broadside) {
    if (!IsServer()) view->ShowBroadside(broadside.victimNetId, broadside.ammunition);
}

// A ship without any maximum health counts as empty, which avoids dividing by zero.
float NetworkNpcAvatar::NormalizedHealth() const {
    return state.maximumHealth > 0 ? state.currentHealth / state.maximumHealth : 0;
}

int32_t NetworkNpcAvatar::NpcLevel() const {
    return ParseMap(state.mapId).level;
}

int32_t NetworkNpcAvatar::BoardingProtection() const {
    return NpcFleetRules::BoardingProtection(Archetype(), NpcLevel());
}

// The figures must be applied before BeginLife, which fills the health up to their maximum. The
// map is read back from the state because the argument has been moved from.
void NetworkNpcAvatar::Configure(std::string assignedMap, std::string assignedName, NpcArchetype type, Vec3 position) {
    if (!Net::Server::Require("NetworkNpcAvatar::Configure")) return;
    state.mapId = std::move(assignedMap);
    state.npcName = std::move(assignedName);
    state.archetype = static_cast<int32_t>(type);
    state.useModelVisual = true;
    const auto [level, column] = ParseMap(state.mapId);
    ApplyFigures({NpcBalance::Health(type, level, column), NpcBalance::Damage(type, level, column), SpeedOf(type)});
    if (IsDragon()) FitDragonCollider();
    // Starting again from zero makes an admiral's third salvo its first special one.
    salvoCounter = 0;
    pendingAttack.reset();
    BeginLife(position);
}

void NetworkNpcAvatar::ConfigureTutorial(std::string assignedMap, Vec3 position) {
    if (!Net::Server::Require("NetworkNpcAvatar::ConfigureTutorial")) return;
    Configure(std::move(assignedMap), "Eğitim Korsanı", NpcArchetype::Pirate, position);
    // Replaces the figures that Configure took from the balance rules. Since ApplyFigures also
    // refills the current health, this is sound after the life has begun.
    ApplyFigures(TutorialFigures);
    station = position;
    // Configure has already picked a patrol point while no station was set, so a new one is drawn
    // near the station.
    PickPatrol();
}

void NetworkNpcAvatar::ConfigureBonus(std::string assignedMap, std::string_view color, int32_t wave, Vec3 position) {
    if (!Net::Server::Require("NetworkNpcAvatar::ConfigureBonus")) return;
    const NpcFleetRules::BonusShip ship = NpcFleetRules::BonusShipFor(color, wave);
    Configure(std::move(assignedMap), std::string(ship.name), ship.archetype, position);
    ApplyFigures(ship.figures);
}

void NetworkNpcAvatar::ApplyFigures(const NpcFleetRules::ShipFigures& figures) {
    state.maximumHealth = figures.health;
    state.currentHealth = figures.health;
    damage = figures.damage;
    speed = figures.speed;
    Owner().Ensure<Combat::Damageable>().SynchronizeHealth(figures.health, 1);
}

void NetworkNpcAvatar::FitDragonCollider() {
    auto& box = Owner().Ensure<BoxCollider>();
    box.isTrigger = true;
    // The box is raised to the flying body: with a height of 4.5 it reaches from 0.45 to 4.95
    // above the dragon's position.
    box.center = Axis::Up * DragonHeight;
    box.size = {7, 4.5f, 6};
}

// Starts both the first life and each later one. Clearing the damage shares leaves the ship
// unprovoked and lets no damage from an earlier life earn a reward, and the fresh id separates
// this life's results from the last one's.
void NetworkNpcAvatar::BeginLife(Vec3 position) {
    if (IsServer())
        Teleport(position, Owner().Rotation());
    else
        Owner().SetPosition(position);
    PickPatrol();
    state.currentHealth = state.maximumHealth;
    state.sunk = false;
    state.boarded = false;
    target = nullptr;
    boardingResolution = false;
    damageByPlayer.clear();
    ignoredPlayersUntil.clear();
    serverLifeOperationId = Guid::NewText();
}

void NetworkNpcAvatar::Respawn() {
    BeginLife(RandomPoint(state.mapId));
}

void NetworkNpcAvatar::ServerTakeDamage(float amount, NetworkPlayerAvatar* attacker) {
    if (!Net::Server::Require("NetworkNpcAvatar::ServerTakeDamage")) return;
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // amounts.
    if (!(amount > 0) || state.sunk || !attacker || attacker->MapId() != state.mapId) return;

    const Net::NetId player = attacker->NetworkId();
    // Firing at the ship ends any truce that ForgetPlayer granted.
    ignoredPlayersUntil.erase(player);
    // Only health that was really there is credited: a hit of 800 on a ship with 500 left counts
    // as 500.
    const float dealt = std::min(amount, state.currentHealth);
    state.currentHealth -= dealt;
    // A ship turns on whoever hit it last, while the dragon keeps to its order of turns.
    if (!IsDragon()) target = attacker;
    const auto share = std::ranges::find(damageByPlayer, player, &DamageShare::player);
    if (share == damageByPlayer.end())
        damageByPlayer.push_back({player, dealt});
    else
        share->damage += dealt;

    // Must stay the last step, since sinking may destroy this ship and its members can't be
    // touched afterwards.
    if (state.currentHealth <= 0) Sink(*attacker);
}

void NetworkNpcAvatar::Sink(NetworkPlayerAvatar& killer) {
    // Set before anything else, so that further damage is refused while rewards and the world's
    // bookkeeping run.
    state.sunk = true;
    target = nullptr;
    respawnAt = Net::Time() + RespawnSeconds;
    if (!World::MapWorldManager::IsPrivateMapId(state.mapId)) DistributeServerRewards(killer);
    // Comes after the rewards because this call may destroy the ship, and they still need its
    // shares and map.
    if (auto* world = NetworkNpcWorldManager::Instance())
        world->RegisterNpcSunk(state.mapId, Archetype(), &killer, Owner().Position(), *this);
}

// Pays each captain who dealt at least three percent of the recorded damage. Shares of 9600, 250
// and 150 make 96, 2.5 and 1.5 percent, so only the first is paid; the final blow doesn't lift a
// captain over that bar.
void NetworkNpcAvatar::DistributeServerRewards(const NetworkPlayerAvatar& killer) {
    float total = 0;
    for (const DamageShare& share : damageByPlayer) total += share.damage;
    if (total <= 0) return;

    std::vector<std::pair<NetworkPlayerAvatar*, float>> eligible;
    // The list is completed before anyone is paid because each reward depends on how many share
    // it. A captain who can't be found gets nothing, though his damage still counts in the total.
    for (const DamageShare& share : damageByPlayer) {
        auto* captain = Net::Server::Find<NetworkPlayerAvatar>(share.player);
        if (captain && share.damage / total >= RewardedShare) eligible.emplace_back(captain, share.damage);
    }

    const auto [level, column] = ParseMap(state.mapId);
    const int32_t gold = NpcBalance::GoldReward(Archetype(), level, column);
    const int32_t experience = NpcBalance::ExperienceReward(Archetype(), level, column);
    for (const auto& [captain, contributedDamage] : eligible) {
        const bool finalBlow = captain == &killer;
        const auto shareOf = [&](int32_t reward) {
            // However many captains share a reward, each gets at least 1.
            return std::max(
                1, NpcFleetRules::SharedRewardAmount(reward, static_cast<int32_t>(eligible.size()), finalBlow));
        };
        captain->ServerGrantNpcReward(shareOf(gold), shareOf(experience), Archetype(), state.mapId, contributedDamage,
                                      finalBlow, level, serverLifeOperationId);
    }
}

// For a ship, the captain's share is erased and the duration goes unused. The dragon keeps the
// share and leaves him alone until the time runs out or he fires again.
void NetworkNpcAvatar::ForgetPlayer(Net::NetId playerNetId, float ignoreDuration) {
    if (!Net::Server::Require("NetworkNpcAvatar::ForgetPlayer")) return;
    if (target && target->NetworkId() == playerNetId) {
        target = nullptr;
        pendingAttack.reset();
    }
    if (!IsDragon()) {
        // Only a captain with a share is hunted, and earning a new one would end the truce: none need be noted.
        std::erase_if(damageByPlayer, [&](const DamageShare& share) { return share.player == playerNetId; });
        return;
    }
    // A captain whom the dragon has sunk still shares its reward.
    const double now = Net::Time();
    // Entries that have run out are removed on each call, which keeps the map from growing over a
    // long fight.
    std::erase_if(ignoredPlayersUntil, [now](const auto& entry) { return entry.second <= now; });
    // A new truce replaces the old one, even a longer one; a negative duration counts as zero and
    // ends at once.
    ignoredPlayersUntil[playerNetId] = now + std::max(0.0f, ignoreDuration);
}

float NetworkNpcAvatar::ContributionOf(Net::NetId playerNetId) const {
    if (!Net::Server::Require("NetworkNpcAvatar::ContributionOf")) return 0;
    const auto share = std::ranges::find(damageByPlayer, playerNetId, &DamageShare::player);
    // Measured against the maximum health and not the damage so far: 1300 on a ship of 6500 gives
    // 0.2.
    return share == damageByPlayer.end() ? 0 : share->damage / state.maximumHealth;
}

bool NetworkNpcAvatar::IsAggroCandidate(const NetworkPlayerAvatar* player) const {
    if (!CanEngage(player)) return false;
    const auto ignored = ignoredPlayersUntil.find(player->NetworkId());
    if (ignored != ignoredPlayersUntil.end() && Net::Time() < ignored->second) return false;
    return std::ranges::find(damageByPlayer, player->NetworkId(), &DamageShare::player) != damageByPlayer.end();
}

// The reservation turns away a second boarding until FinishBoarding releases it. After a failure
// the ship can be boarded again; after a success not before its next life.
bool NetworkNpcAvatar::TryBeginBoarding() {
    if (!Net::Server::Require("NetworkNpcAvatar::TryBeginBoarding")) return false;
    if (IsDragon() || state.sunk || state.boarded || boardingResolution) return false;
    boardingResolution = true;
    return true;
}

void NetworkNpcAvatar::FinishBoarding(bool success) {
    if (!Net::Server::Require("NetworkNpcAvatar::FinishBoarding")) return;
    boardingResolution = false;
    if (success) state.boarded = true;
}

}
