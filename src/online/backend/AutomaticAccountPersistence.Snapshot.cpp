/*
 * Copies the captain's account out of the ship's components into a snapshot, and back again.
 * Capture starts from defaults and lets the components that the ship carries overwrite their own
 * fields; Apply hands saved values to the components it finds. A missing component is skipped in
 * both directions. LoadAccount calls Apply before the backend's confirmed figures are laid over
 * the result, and SaveNow calls Capture only after a load has finished, so a new captain's
 * defaults do not replace stored values before then.
 */
#include "online/backend/AutomaticAccountPersistence.h"

#include "combat/CannonBatterySystem.h"
#include "combat/CrewSystem.h"
#include "combat/MarketSystem.h"
#include "combat/PlayerProgression.h"
#include "combat/ShipInventory.h"
#include "combat/ShipUpgradeSystem.h"
#include "engine/core/Entity.h"
#include "online/avatar/NetworkPlayerAvatar.h"
#include "online/session/PvPRankingSystem.h"
#include "quests/NewCaptainTutorial.h"
#include "quests/QuestManager.h"
#include "world/MapWorldManager.h"
#include "world/PlayerShipDesignController.h"

namespace Galeborne::Online {

using namespace Combat;
using Quests::NewCaptainTutorial;
using Quests::QuestManager;
using World::MapWorldManager;
using World::PlayerShipDesignController;

namespace {

/// What is recorded for a component that the ship lacks.
PlayerAccountSnapshot Defaults() {
    // The crew figures come from a default roster, so a ship without a CrewSystem is recorded with
    // the numbers of a fresh one. Its pirates all count as rookies: the total and PirateRookie
    // take the same value.
    const CrewRoster crew;
    // Marks what Capture returns as Initialized, which LoadAccount requires before it applies a
    // snapshot. Fields not named here keep the record's own initial values. Designated
    // initialisers must follow the order of declaration, so a new entry goes where the snapshot
    // declares it.
    return {.Initialized = true,
            .Level = 1,
            .HighestUnlockedMapLevel = 1,
            .MapLevel = 1,
            .MapColumn = 1,
            .HullLevel = 1,
            .CannonLevel = 1,
            .GunneryLevel = 1,
            .SailLevel = 1,
            .RepairCrewLevel = 1,
            .BattlePointSeasonId = PvPRankingSystem::CurrentSeasonId(),
            .Pirates = crew.Pirates(),
            .PirateRookie = crew.Pirates(),
            .Swords = crew.swords,
            .CrewArmor = crew.armor,
            .BoardingOfficerLevel = crew.officerLevel,
            .CrewQuartersLevel = crew.quartersLevel,
            .CannonCapacityTier = 1};
}

void Record(const NewCaptainTutorial& tutorial, PlayerAccountSnapshot& to) {
    to.TutorialCompleted = tutorial.HasCompletedForCurrentAccount();
}

void Record(const PlayerProgression& wallet, PlayerAccountSnapshot& to) {
    to.Gold = wallet.Gold();
    to.Pearls = wallet.Pearls();
    to.Experience = wallet.Experience();
    to.Level = wallet.Level();
}

void Record(const ShipInventory& hold, PlayerAccountSnapshot& to) {
    to.Cargo = hold.Cargo();
    to.CannonParts = hold.CannonParts();
    to.ArmorPlates = hold.ArmorPlates();
}

void Record(const QuestManager& quests, PlayerAccountSnapshot& to) {
    to.QuestIndex = quests.QuestIndex();
    to.QuestState = static_cast<int32_t>(quests.State());
    to.HighestUnlockedMapLevel = quests.HighestUnlockedMapLevel();
    to.QuestProgress = quests.PreciseProgress();
    // The daily figures are recorded together with their key, and RestoreDailyState takes them
    // back as one set.
    to.DailyQuestKey = quests.DailyKey();
    to.DailyPirateProgress = quests.DailyPirateProgress();
    to.DailyEliteProgress = quests.DailyEliteProgress();
    to.DailyPirateClaimed = quests.DailyPirateClaimed();
    to.DailyEliteClaimed = quests.DailyEliteClaimed();
}

void Record(const MarketSystem& market, PlayerAccountSnapshot& to) {
    to.IronCannonballs = market.IronCannonballs();
    to.ChainCannonballs = market.ChainCannonballs();
    to.AdmiralCannonballs = market.AdmiralCannonballs();
    to.DragonFireCannonballs = market.DragonFireCannonballs();
    to.HealingCannonballs = market.HealingCannonballs();
    to.RepairKits = market.RepairKits();
    to.Gunpowder = market.Gunpowder();
    to.Cebe = market.Cebe();
    to.GunpowderActive = market.GunpowderActive();
    to.CebeActive = market.CebeActive();
    to.OwnsLightCannon = market.OwnsLightCannon();
    to.OwnsHeavyCannon = market.OwnsHeavyCannon();
    to.OwnsStarterDesign = market.OwnsStarterDesign();
    // Stored by number and cast back in MarketOf. Giving an enumerator another value would make
    // accounts already saved mean a different cannon or ammunition.
    to.EquippedCannon = static_cast<int32_t>(market.EquippedCannon());
    to.SelectedAmmunition = static_cast<int32_t>(market.SelectedAmmunition());
}

void Record(const ShipUpgradeSystem& upgrades, PlayerAccountSnapshot& to) {
    to.HullLevel = upgrades.HullLevel();
    to.CannonLevel = upgrades.CannonLevel();
    to.GunneryLevel = upgrades.GunneryLevel();
    to.SailLevel = upgrades.SailLevel();
    to.RepairCrewLevel = upgrades.RepairCrewLevel();
}

void Record(const PvPRankingSystem& ranking, PlayerAccountSnapshot& to) {
    to.PermanentBattlePoints = ranking.PermanentPoints();
    to.SeasonBattlePoints = ranking.SeasonPoints();
    to.BattlePointSeasonId = ranking.SeasonId();
}

void Record(const CrewSystem& crew, PlayerAccountSnapshot& to) {
    // The total is saved beside the four ranks, and Apply passes all five back to the crew.
    to.Pirates = crew.Pirates();
    to.PirateRookie = crew.RookiePirates();
    to.PirateRaider = crew.RaiderPirates();
    to.PirateSeaWolf = crew.SeaWolfPirates();
    to.PirateElite = crew.ElitePirates();
    to.Swords = crew.Swords();
    to.Pistols = crew.Pistols();
    to.CrewArmor = crew.Armor();
    to.BoardingOfficerLevel = crew.OfficerLevel();
    to.CrewQuartersLevel = crew.QuartersLevel();
}

void Record(const CannonBatterySystem& battery, PlayerAccountSnapshot& to) {
    // The round brackets are needed: with braces, the vector would hold the two iterators instead
    // of copies of the slots. Being copies, the lists stay as they were captured even if the
    // battery changes while the save is under way.
    const auto list = [](const CannonSlots& slots) { return std::vector(slots.begin(), slots.end()); };
    to.CannonCapacityTier = battery.CapacityTier();
    to.CannonInventory = list(battery.InventorySnapshot());
    to.CannonEquipped = list(battery.EquippedSnapshot());
    to.CannonUpgradeLevels = list(battery.UpgradeSnapshot());
}

void Record(const PlayerShipDesignController& design, PlayerAccountSnapshot& to) {
    to.SelectedShipDesignId = design.CurrentDesignId();
}

// Without a Part on the ship nothing is written and the defaults stand. Otherwise the type of the
// part picks the Record overload, so a further component needs an overload of its own and a call
// in Capture.
template <class Part>
void RecordIfPresent(const Entity& ship, PlayerAccountSnapshot& to) {
    if (const Part* part = ship.Get<Part>()) Record(*part, to);
}

// Gathers the market's saved fields into one MarketState, so that the market receives counts,
// ownership and selections in a single call.
MarketState MarketOf(const PlayerAccountSnapshot& saved) {
    return {.iron = saved.IronCannonballs,
            .chain = saved.ChainCannonballs,
            .admiral = saved.AdmiralCannonballs,
            .dragonFire = saved.DragonFireCannonballs,
            .healing = saved.HealingCannonballs,
            .powder = saved.Gunpowder,
            .cebe = saved.Cebe,
            .gunpowderActive = saved.GunpowderActive,
            .cebeActive = saved.CebeActive,
            .light = saved.OwnsLightCannon,
            .heavy = saved.OwnsHeavyCannon,
            .design = saved.OwnsStarterDesign,
            .equipped = static_cast<CannonLoadout>(saved.EquippedCannon),
            .ammunition = static_cast<AmmunitionType>(saved.SelectedAmmunition)};
}

}

// The recorders write separate fields, so their order among themselves does not matter. The stored
// tutorial flag is the exception: it has to be merged after the tutorial's recorder, which would
// otherwise overwrite it.
PlayerAccountSnapshot AutomaticAccountPersistence::Capture() const {
    PlayerAccountSnapshot snapshot = Defaults();
    // The merge that follows can only turn false into true: with a stored true and a tutorial that
    // still answers false, true is saved. While the tutorial is active, its own answer stands.
    RecordIfPresent<NewCaptainTutorial>(Owner(), snapshot);
    // The tutorial takes up the account in the frame after it has loaded, and knows nothing of it until then.
    if (const auto* tutorial = Owner().Get<NewCaptainTutorial>(); tutorial && !tutorial->IsActive())
        snapshot.TutorialCompleted = snapshot.TutorialCompleted || storedTutorialCompleted;
    RecordIfPresent<PlayerProgression>(Owner(), snapshot);
    RecordIfPresent<ShipInventory>(Owner(), snapshot);
    RecordIfPresent<QuestManager>(Owner(), snapshot);
    RecordIfPresent<MarketSystem>(Owner(), snapshot);
    RecordIfPresent<ShipUpgradeSystem>(Owner(), snapshot);
    RecordIfPresent<PvPRankingSystem>(Owner(), snapshot);
    RecordIfPresent<CrewSystem>(Owner(), snapshot);
    RecordIfPresent<CannonBatterySystem>(Owner(), snapshot);
    RecordIfPresent<PlayerShipDesignController>(Owner(), snapshot);
    // Without a map manager the snapshot keeps level 1, column 1 from the defaults.
    if (const MapWorldManager* maps = MapWorldManager::Instance()) {
        snapshot.MapLevel = maps->Current().Level;
        snapshot.MapColumn = maps->Current().Column;
    }
    return snapshot;
}

// Works in two parts. The tutorial, wallet, hold, quests, market, upgrades, battery and design
// take the saved values whenever they are present; ranking, crew and map do so only as long as the
// game server has not initialised the local avatar. A step moved across that early return changes
// which source wins after a late load or a reload.
void AutomaticAccountPersistence::Apply(const PlayerAccountSnapshot& saved) {
    const Entity& ship = Owner();
    // Works in one direction only: a saved false does not reset a tutorial that is already
    // completed.
    if (saved.TutorialCompleted && ship.Get<NewCaptainTutorial>()) NewCaptainTutorial::RestoreCompletion();
    if (auto* wallet = ship.Get<PlayerProgression>())
        wallet->RestoreAccountState(saved.Gold, saved.Pearls, saved.Experience, saved.Level);
    if (auto* hold = ship.Get<ShipInventory>()) hold->RestoreState(saved.Cargo, saved.CannonParts, saved.ArmorPlates);
    if (auto* quests = ship.Get<QuestManager>()) {
        quests->RestoreAccountState(saved.QuestIndex, saved.QuestProgress,
                                    static_cast<Quests::QuestState>(saved.QuestState), saved.HighestUnlockedMapLevel);
        quests->RestoreDailyState(saved.DailyQuestKey, saved.DailyPirateProgress, saved.DailyEliteProgress,
                                  saved.DailyPirateClaimed, saved.DailyEliteClaimed);
    }
    if (auto* market = ship.Get<MarketSystem>()) market->RestoreAccountState(MarketOf(saved));
    if (auto* upgrades = ship.Get<ShipUpgradeSystem>())
        upgrades->RestoreAccountState(saved.HullLevel, saved.CannonLevel, saved.GunneryLevel, saved.SailLevel,
                                      saved.RepairCrewLevel);
    if (auto* battery = ship.Get<CannonBatterySystem>())
        battery->RestoreState(saved.CannonCapacityTier, saved.CannonInventory, saved.CannonEquipped,
                              saved.CannonUpgradeLevels);
    // ApplyConfirmedQuest applies the same id once more after the backend has confirmed the quest
    // progress.
    ApplyDesign(saved.SelectedShipDesignId);

    // The game server sends the rest once, when the ship enters the world; a snapshot that comes later is stale.
    if (const auto* avatar = NetworkPlayerAvatar::Local(); avatar && avatar->IsServerInitialized()) return;
    // Reached when there is no local avatar yet, or one that still waits for the server's values.
    if (auto* ranking = ship.Get<PvPRankingSystem>())
        ranking->RestoreAccountState(saved.PermanentBattlePoints, saved.SeasonBattlePoints, saved.BattlePointSeasonId);
    if (auto* crew = ship.Get<CrewSystem>())
        crew->RestoreState(saved.Pirates, saved.PirateRookie, saved.PirateRaider, saved.PirateSeaWolf,
                           saved.PirateElite, saved.Swords, saved.Pistols, saved.CrewArmor, saved.BoardingOfficerLevel,
                           saved.CrewQuartersLevel);
    if (MapWorldManager* maps = MapWorldManager::Instance()) maps->RestoreAccountMap(saved.MapLevel, saved.MapColumn);
}

// Puts the market and the ship design back to their defaults. LoadAccount calls it before reading
// the account of a different captain: if that one has no initialised snapshot, Apply does not run,
// and the previous captain's selections would otherwise stay on the ship.
void AutomaticAccountPersistence::ForgetChoices() {
    if (auto* market = Owner().Get<MarketSystem>()) market->RestoreAccountState({});
    if (auto* controller = Owner().Get<PlayerShipDesignController>()) controller->ShowDefault();
}

void AutomaticAccountPersistence::ApplyDesign(std::string_view designId) {
    auto* controller = Owner().Get<PlayerShipDesignController>();
    // An id that the catalogue does not know leaves the present design in place, as does a ship
    // without a design controller.
    const auto* design = World::ShipDesignCatalog::TryGet(designId);
    if (controller && design) controller->Apply(*design);
}

}
