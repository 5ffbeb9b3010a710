/*
 * Checks a movement budget that refills with time, a gate held by a lease, and a score that fades.
 * Budget and score take the time as an argument, so no engine clock is needed.
 */
#include "online/session/MovementCommandBudget.h"
#include "online/session/ServerOperationGate.h"
#include "online/session/ServerSecurityPolicy.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Galeborne::Online {
namespace {

TEST(MovementCommandBudget, AdmitsABurstAndThenTwelveASecond) {
    MovementCommandBudget budget;
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(budget.TryConsume(100));
    // None of these times may upset the refill: 50 lies in the past, and the last two are not
    // finite.
    for (const double refused : {100.0, 50.0, 100.0, double{NAN}, double{INFINITY}})
        EXPECT_FALSE(budget.TryConsume(refused));
    // A twelfth of a second earns one command, which the first call spends.
    EXPECT_TRUE(budget.TryConsume(100 + 1.0 / 12));
    EXPECT_FALSE(budget.TryConsume(100 + 1.0 / 12));
}

TEST(ServerOperationGate, AStaleLeaseNeverFreesANewerOne) {
    ServerOperationGate gate;
    auto first = gate.TryBegin();
    ASSERT_TRUE(first);
    EXPECT_FALSE(gate.TryBegin());
    first->Dispose();

    auto second = gate.TryBegin();
    // The first lease was disposed of already, so destroying it must leave the second one's hold
    // alone.
    first.reset();
    EXPECT_TRUE(gate.IsPending());
    second.reset();
    EXPECT_FALSE(gate.IsPending());
}

TEST(ServerSecurityPolicy, TheScoreFadesAndTripsAtTen) {
    ServerSecurityPolicy policy;
    EXPECT_FALSE(policy.Observe(0, 9.9));
    EXPECT_FALSE(policy.Observe(NAN, 5));
    EXPECT_FALSE(policy.Observe(10, NAN));
    // Over 10 seconds 9.9 loses 5. Then 25 adds only 10, and the earlier time 5 fades nothing: 4.9
    // + 10 = 14.9.
    EXPECT_DOUBLE_EQ(policy.Score(), 4.9);
    EXPECT_TRUE(policy.Observe(5, 25));
    EXPECT_DOUBLE_EQ(policy.Score(), 14.9);
}

}
}
