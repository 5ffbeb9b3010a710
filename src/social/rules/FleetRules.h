#pragma once

#include "social/rules/FleetStateData.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Galeborne::Social {

enum class FleetRank : int32_t { Member = 0, Veteran = 1, Officer = 2, ViceAdmiral = 3, Admiral = 4 };

enum class FleetPermission : int32_t {
    None = 0,
    AcceptApplications = 2,
    Kick = 4,
    ChangeRank = 8,
    EditAnnouncement = 16,
    SpendTreasury = 32,
    Diplomacy = 64,
    IslandManagement = 128,
    StartMission = 256,
    All = 510,
};

/// Limits, ranks and permissions of a fleet. A rank is passed as the plain number that the records carry.
class FleetRules {
public:
    static constexpr int MaximumMembers = 30;
    static constexpr int CreationCost = 5000; ///< Gold.
    static constexpr int CreationLevel = 3;
    static constexpr int EmblemCount = 12;
    static constexpr int MaximumTransactions = 100;
    static constexpr int32_t OwnerRank = static_cast<int32_t>(FleetRank::Admiral);

    /// In UTF-16 units, as the text fields count.
    static constexpr int MaximumNameLength = 24;
    static constexpr int TagLength = 3;
    static constexpr int MaximumTextLength = 120;

    static constexpr std::string_view LevelTooLow = "Filo kurmak için seviye 3 gerekli.";
    static constexpr std::string_view InvalidName = "Filo adı 3-24 karakter olmalı.";
    static constexpr std::string_view InvalidTag = "Filo etiketi tam 3 harf olmalı.";
    static constexpr std::string_view TextTooLong = "Metinler en fazla 120 karakter olabilir.";

    /// Why a fleet cannot be founded with this trimmed name and sanitised tag; the price is not looked at.
    [[nodiscard]] static std::optional<std::string_view> FoundingRefusal(int captainLevel, std::string_view name,
                                                                         std::string_view tag);
    /// The first three letters of the text, in upper case.
    [[nodiscard]] static std::string SanitizeFleetTag(std::string_view text);

    [[nodiscard]] static std::string_view RankName(int32_t rank);
    /// The ranks below the owner's go round in a circle; nobody is raised to owner.
    [[nodiscard]] static int32_t NextRank(int32_t rank);
    /// The FleetPermission bits of a rank.
    [[nodiscard]] static int32_t PermissionsFor(int32_t rank);
    [[nodiscard]] static bool HasPermission(int32_t rank, FleetPermission permission);
    [[nodiscard]] static bool CanToggleApplications(int32_t rank);

    [[nodiscard]] static const FleetMemberData* FindMember(const FleetStateData& fleet, std::string_view playerId);
    /// 0 for a captain who is not among the members.
    [[nodiscard]] static int32_t RankOf(const FleetStateData& fleet, std::string_view playerId);
};

}
