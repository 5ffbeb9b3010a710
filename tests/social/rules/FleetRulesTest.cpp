#include "social/rules/FleetRules.h"

#include "social/FleetSession.h"

#include <gtest/gtest.h>

namespace Galeborne::Social {
namespace {

TEST(FleetRules, ATagIsTheFirstThreeLettersInUpperCase) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {" ab ", "AB"}, {"ab1cd", "ABC"}, {"ç-ğ", "ÇĞ"}, {"123", ""}};
    for (const auto& [typed, tag] : cases) EXPECT_EQ(FleetRules::SanitizeFleetTag(typed), tag);
}

TEST(FleetRules, AnUnknownRankIsAPlainMember) {
    const std::pair<int, int> cases[] = {{-1, 0}, {0, 0}, {1, 256}, {2, 18}, {3, 502}, {4, 510}, {7, 0}};
    for (const auto& [rank, permissions] : cases) EXPECT_EQ(FleetRules::PermissionsFor(rank), permissions) << rank;
    EXPECT_EQ(FleetRules::RankName(7), "Üye");
    EXPECT_EQ(FleetRules::NextRank(3), 0);
}

TEST(FleetSession, AnInactiveRecordIsNoFleet) {
    FleetStateData fleet{.tag = "KRT", .members = {{.playerId = "mara"}}};
    FleetSession::Set(fleet);
    EXPECT_FALSE(FleetSession::IsMember("mara"));
    EXPECT_EQ(FleetSession::LocalTag(), "");

    fleet.active = true;
    FleetSession::Set(fleet);
    EXPECT_TRUE(FleetSession::IsMember("mara"));
    EXPECT_FALSE(FleetSession::IsMember("Mara"));
}

}
}
