#include "quests/rules/NewCaptainMedalPolicy.h"

#include <algorithm>

namespace Galeborne::Quests {

namespace {

// The clock that dated the account may run a little ahead of the one that asks.
constexpr double ClockToleranceMinutes = 5;

}

bool NewCaptainMedalPolicy::IsEligible(DateTime utcNow, DateTime accountCreatedAtUtc) {
    return utcNow >= accountCreatedAtUtc.AddMinutes(-ClockToleranceMinutes) &&
           utcNow < ProtectionEndsUtc(accountCreatedAtUtc);
}

DateTime NewCaptainMedalPolicy::ProtectionEndsUtc(DateTime accountCreatedAtUtc) {
    return accountCreatedAtUtc == DateTime{} ? DateTime{} : accountCreatedAtUtc.AddSeconds(DisplayDuration);
}

double NewCaptainMedalPolicy::Remaining(DateTime utcNow, DateTime accountCreatedAtUtc) {
    return std::max(0.0, ProtectionEndsUtc(accountCreatedAtUtc).SecondsSince(utcNow));
}

}
