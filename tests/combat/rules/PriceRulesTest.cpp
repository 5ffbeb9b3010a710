/*
 * Pins the prices of market goods, ship upgrades and crew levels to worked figures, so that a
 * change to a price table or to its rounding shows up here.
 */
#include "combat/rules/CrewRules.h"
#include "combat/rules/MarketBalanceRules.h"

#include <gtest/gtest.h>

namespace Galeborne::Combat {
namespace {

TEST(Prices, PartOfAPackageIsRoundedUp) {
    // Iron at 150 for 60 is 0.4 a unit, so one unit costs 0.4, rounded up to 1, and 9999 cost
    // 3999.6, rounded up to 4000.
    const std::tuple<std::string_view, int, int64_t, bool> cases[] = {
        {"iron", 1, 1, false},    {"iron", 150, 60, false},     {"iron", 9999, 4000, false},
        {"chain", 51, 16, true},  {"admiral", 50, 1, true},     {"healing", 51, 2, true},
        {"powder", 10, 10, true}, {"cannon_2", 3, 1500, false}, {"cannon_3", 4, 20, true},
    };
    for (const auto& [code, units, price, pearls] : cases) {
        const MarketProduct* product = MarketBalanceRules::Find(code);
        ASSERT_TRUE(product) << code;
        EXPECT_EQ(product->Price(units), price) << code;
        EXPECT_EQ(product->pearls, pearls) << code;
    }
    for (const auto* code : {"", "cannon_1", "Iron"}) EXPECT_FALSE(MarketBalanceRules::Find(code)) << code;
}

TEST(Prices, OnlyHullDeckAndSailTiersAreSold) {
    // A price of -1 means not sold, which differs from a price of 0.
    const std::tuple<std::string_view, int, int> cases[] = {{"hull", 1, 4},  {"cannon", 9, 285}, {"sail", 10, 0},
                                                            {"sail", 0, -1}, {"hull", 11, -1},   {"gunnery", 1, -1}};
    for (const auto& [code, tier, pearls] : cases)
        EXPECT_EQ(MarketBalanceRules::UpgradePearls(code, tier), pearls) << code << tier;
}

TEST(Prices, SeveralCrewLevelsCostTheSumOfTheirSteps) {
    EXPECT_EQ(CrewRules::QuartersPrice(2, 2), 6500);
    // A count far past the last level is charged just for the levels that remain.
    EXPECT_EQ(CrewRules::OfficerPrice(1, 9999), 3300);
    EXPECT_EQ(CrewRules::OfficerPrice(3), 0);
}

}
}
