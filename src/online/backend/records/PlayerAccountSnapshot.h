/*
 * Carries a client's progress as one flat record, wrapped in small messages that pair it with a
 * revision number. The request and the response keep the snapshot optional, so "no state at all"
 * stays distinct from a default snapshot. Each record names its fields a second time in
 * JSON_RECORD, so a new field has to be added in both places to be part of the JSON.
 */
#pragma once

#include "engine/io/Json.h"

namespace Galeborne::Online {

/// All the progress that a client can hold. A default one stands for "nothing saved".
struct PlayerAccountSnapshot {
    bool Initialized = false;
    bool TutorialCompleted = false;
    int32_t Gold = 0;
    int32_t Pearls = 0;
    int32_t Experience = 0;
    int32_t Level = 0;
    int32_t Cargo = 0;
    int32_t CannonParts = 0;
    int32_t ArmorPlates = 0;
    int32_t QuestIndex = 0;
    // Inside this struct the name hides the record Online::QuestState; here it is a plain integer.
    int32_t QuestState = 0;
    int32_t HighestUnlockedMapLevel = 0;
    float QuestProgress = 0;
    int32_t MapLevel = 0;
    int32_t MapColumn = 0;
    int32_t IronCannonballs = 0;
    int32_t ChainCannonballs = 0;
    int32_t AdmiralCannonballs = 0;
    int32_t DragonFireCannonballs = 0;
    int32_t HealingCannonballs = 0;
    int32_t RepairKits = 0;
    int32_t Gunpowder = 0;
    int32_t Cebe = 0;
    bool GunpowderActive = false;
    bool CebeActive = false;
    bool OwnsLightCannon = false;
    bool OwnsHeavyCannon = false;
    bool OwnsStarterDesign = false;
    int32_t EquippedCannon = 0;
    int32_t SelectedAmmunition = 0;
    int32_t HullLevel = 0;
    int32_t CannonLevel = 0;
    int32_t GunneryLevel = 0;
    int32_t SailLevel = 0;
    int32_t RepairCrewLevel = 0;
    int32_t PermanentBattlePoints = 0;
    int32_t SeasonBattlePoints = 0;
    std::string BattlePointSeasonId{};
    int32_t Pirates = 0;
    int32_t PirateRookie = 0;
    int32_t PirateRaider = 0;
    int32_t PirateSeaWolf = 0;
    int32_t PirateElite = 0;
    int32_t Swords = 0;
    int32_t Pistols = 0;
    int32_t CrewArmor = 0;
    int32_t BoardingOfficerLevel = 0;
    int32_t CrewQuartersLevel = 0;
    int32_t CannonCapacityTier = 0;
    // This list and the two after it are empty in a default snapshot, and nothing here ties their
    // lengths together. Check an index against the size of the very list it is used on.
    std::vector<int32_t> CannonInventory{};
    std::vector<int32_t> CannonEquipped{};
    std::vector<int32_t> CannonUpgradeLevels{};
    std::string SelectedShipDesignId{};
    // This field and the four after it have the same shape as DailyQuestState, laid out flat
    // instead of nested.
    std::string DailyQuestKey{};
    int32_t DailyPirateProgress = 0;
    int32_t DailyEliteProgress = 0;
    bool DailyPirateClaimed = false;
    bool DailyEliteClaimed = false;
    JSON_RECORD(Initialized, TutorialCompleted, Gold, Pearls, Experience, Level, Cargo, CannonParts, ArmorPlates,
                QuestIndex, QuestState, HighestUnlockedMapLevel, QuestProgress, MapLevel, MapColumn, IronCannonballs,
                ChainCannonballs, AdmiralCannonballs, DragonFireCannonballs, HealingCannonballs, RepairKits, Gunpowder,
                Cebe, GunpowderActive, CebeActive, OwnsLightCannon, OwnsHeavyCannon, OwnsStarterDesign, EquippedCannon,
                SelectedAmmunition, HullLevel, CannonLevel, GunneryLevel, SailLevel, RepairCrewLevel,
                PermanentBattlePoints, SeasonBattlePoints, BattlePointSeasonId, Pirates, PirateRookie, PirateRaider,
                PirateSeaWolf, PirateElite, Swords, Pistols, CrewArmor, BoardingOfficerLevel, CrewQuartersLevel,
                CannonCapacityTier, CannonInventory, CannonEquipped, CannonUpgradeLevels, SelectedShipDesignId,
                DailyQuestKey, DailyPirateProgress, DailyEliteProgress, DailyPirateClaimed, DailyEliteClaimed)
};

// Test `state` before reading it: an empty optional holds no snapshot, not one full of zeros.
struct StateResponse {
    int64_t revision = 0;
    std::optional<PlayerAccountSnapshot> state{};
    JSON_RECORD(revision, state)
};

struct StateRequest {
    int64_t revision = 0;
    std::optional<PlayerAccountSnapshot> state{};
    JSON_RECORD(revision, state)
};

// Brings back the number alone; the snapshot is not echoed.
struct SaveResponse {
    int64_t revision = 0;
    JSON_RECORD(revision)
};

}
