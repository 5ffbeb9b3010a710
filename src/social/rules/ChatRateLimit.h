#pragma once

#include "social/rules/ChatChannel.h"

#include <deque>
#include <string>
#include <string_view>

namespace Galeborne::Social {

/// The client's own budget of chat lines, one for all channels.
class ChatRateLimit {
public:
    /// An accepted line is counted. The spacing follows the selected tab, whatever channel the line is for.
    [[nodiscard]] bool CanSend(std::string_view text, ChatChannel selectedTab, float now);

private:
    std::deque<float> sendTimes;
    std::string lastSent;
};

}
