/*
 * Answers what a fleet rank may do and whether a fleet may be founded. For names and permissions,
 * a rank number goes through RowOf into one table that holds both. Member lookups work on the
 * fleet record handed in, and the class keeps no state of its own.
 */
#include "social/rules/FleetRules.h"

#include "engine/text/Text.h"

#include <algorithm>
#include <array>

namespace Galeborne::Social {

namespace {

constexpr int MinimumNameLength = 3;

constexpr int32_t Bit(FleetPermission permission) {
    return static_cast<int32_t>(permission);
}

struct RankRow {
    std::string_view name;
    int32_t permissions;
};

// The position is the rank number, so the rows must keep the order of FleetRank. The fourth has
// the bits 510 & ~8 = 502.
constexpr std::array<RankRow, 5> Ranks = {{
    {"Üye", Bit(FleetPermission::None)},
    {"Kıdemli", Bit(FleetPermission::StartMission)},
    {"Subay", Bit(FleetPermission::AcceptApplications) | Bit(FleetPermission::EditAnnouncement)},
    {"Amiral Yardımcısı", Bit(FleetPermission::All) & ~Bit(FleetPermission::ChangeRank)},
    {"Amiral", Bit(FleetPermission::All)},
}};

// A number outside 0 to 4 falls back to the lowest rank, which has no permissions.
const RankRow& RowOf(int32_t rank) {
    return Ranks[rank >= 0 && rank <= FleetRules::OwnerRank ? rank : 0];
}

}

std::optional<std::string_view> FleetRules::FoundingRefusal(int captainLevel, std::string_view name,
                                                            std::string_view tag) {
    if (captainLevel < CreationLevel) return LevelTooLow;
    const int nameLength = Text::Length(name);
    if (nameLength < MinimumNameLength || nameLength > MaximumNameLength) return InvalidName;
    if (Text::Length(tag) != TagLength) return InvalidTag;
    return std::nullopt;
}

std::string FleetRules::SanitizeFleetTag(std::string_view text) {
    std::u32string letters = Text::Decode(Text::ToUpper(text));
    // Letters are picked out before the cut, so "a1b2cd" gives "ABC" and not "AB".
    std::erase_if(letters, [](char32_t character) { return !Text::IsLetter(character); });
    return Text::Truncate(Text::Encode(letters), TagLength);
}

std::string_view FleetRules::RankName(int32_t rank) {
    return RowOf(rank).name;
}

int32_t FleetRules::NextRank(int32_t rank) {
    return rank < static_cast<int32_t>(FleetRank::ViceAdmiral) ? rank + 1 : 0;
}

int32_t FleetRules::PermissionsFor(int32_t rank) {
    return RowOf(rank).permissions;
}

bool FleetRules::HasPermission(int32_t rank, FleetPermission permission) {
    return (PermissionsFor(rank) & Bit(permission)) != 0;
}

bool FleetRules::CanToggleApplications(int32_t rank) {
    return rank > static_cast<int32_t>(FleetRank::Officer);
}

// The pointer leads into fleet.members and holds only while that vector is left unchanged. It is
// null for an unknown id.
const FleetMemberData* FleetRules::FindMember(const FleetStateData& fleet, std::string_view playerId) {
    const auto member = std::ranges::find(fleet.members, playerId, &FleetMemberData::playerId);
    return member == fleet.members.end() ? nullptr : &*member;
}

// An absent captain and a plain member both give 0; FindMember tells them apart.
int32_t FleetRules::RankOf(const FleetStateData& fleet, std::string_view playerId) {
    const FleetMemberData* member = FindMember(fleet, playerId);
    return member ? member->rank : 0;
}

}
