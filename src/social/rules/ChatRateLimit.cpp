#include "social/rules/ChatRateLimit.h"

#include "engine/text/Text.h"

namespace Galeborne::Social {

namespace {
constexpr float WindowSeconds = 20.0f;
constexpr size_t LinesPerWindow = 6;
constexpr float GeneralSpacing = 2.0f;
constexpr float OtherSpacing = 0.5f;
constexpr float RepeatSpacing = 10.0f;
}

bool ChatRateLimit::CanSend(std::string_view text, ChatChannel selectedTab, float now) {
    while (!sendTimes.empty() && now - sendTimes.front() > WindowSeconds) sendTimes.pop_front();
    if (sendTimes.size() >= LinesPerWindow) return false;
    if (!sendTimes.empty()) {
        const float sinceLast = now - sendTimes.back();
        if (sinceLast < (selectedTab == ChatChannel::General ? GeneralSpacing : OtherSpacing)) return false;
        if (sinceLast < RepeatSpacing && Text::EqualsIgnoreCase(text, lastSent)) return false;
    }
    lastSent = text;
    sendTimes.push_back(now);
    return true;
}

}
