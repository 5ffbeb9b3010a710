/*
 * Reads a bot's number from its id and places numbered bots in facing pairs.
 */
#include "online/avatar/rules/LoadTestCaptain.h"

#include "engine/text/Text.h"

namespace Galeborne::Online {

int LoadTestCaptain::Ordinal(std::string_view playerId) {
    if (!Is(playerId)) return -1;
    // "load-test-12" gives 12; an id without closing digits leaves an empty string and gives -1.
    return Text::ParseInt(playerId.substr(playerId.find_last_not_of("0123456789") + 1)).value_or(-1);
}

Vec3 LoadTestCaptain::PairPosition(int ordinal) {
    constexpr float FirstPairX = -36;
    constexpr float PairSpacing = 18;
    constexpr float HalfGap = 2;
    // Bots 3 and 4 are both pair 1, at x -18, with z -2 and 2.
    const int pair = (ordinal - 1) / 2;
    return {static_cast<float>(pair) * PairSpacing + FirstPairX, 0, IsAttacker(ordinal) ? -HalfGap : HalfGap};
}

}
