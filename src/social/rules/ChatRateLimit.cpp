/*
 * Limits chat by the times of recently accepted lines: at most 6 in 20 seconds, with a minimum gap
 * that is longer in the general channel.
 */
#include "social/rules/ChatRateLimit.h"

#include "engine/text/Text.h"

namespace Galeborne::Social {

namespace {
constexpr float WindowSeconds = 20.0f;
constexpr float GeneralSpacing = 2.0f;
constexpr float OtherSpacing = 0.5f;
constexpr float RepeatSpacing = 10.0f;
}

bool ChatRateLimit::TryAccept(ChatChannel channel, double now) {
    while (!sendTimes.empty() && now - sendTimes.front() > WindowSeconds) sendTimes.pop_front();
    if (sendTimes.size() >= LinesPerWindow) return false;
    const float spacing = channel == ChatChannel::General ? GeneralSpacing : OtherSpacing;
    if (!sendTimes.empty() && now - sendTimes.back() < spacing) return false;
    sendTimes.push_back(now);
    return true;
}

bool ChatRateLimit::CanSend(std::string_view text, ChatChannel selectedTab, float now) {
    const bool repeat =
        !sendTimes.empty() && now - sendTimes.back() < RepeatSpacing && Text::EqualsIgnoreCase(text, lastSent);
    // The repeat test comes first because TryAccept records the line it accepts; a refused line
    // uses up no budget.
    if (repeat || !TryAccept(selectedTab, now)) return false;
    lastSent = text;
    return true;
}

}
