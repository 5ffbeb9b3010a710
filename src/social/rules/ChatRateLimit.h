#pragma once

#include "social/rules/ChatChannel.h"

#include <deque>
#include <string>
#include <string_view>

namespace Galeborne::Social {

/// A captain's budget of chat lines, one for all channels. The client and the server each keep one.
class ChatRateLimit {
public:
    static constexpr size_t LinesPerWindow = 6;

    /// The server's rule. An accepted line is counted.
    [[nodiscard]] bool TryAccept(ChatChannel channel, double now);
    /// The client also refuses a repeat. Its spacing follows the selected tab, whatever channel the line is for.
    [[nodiscard]] bool CanSend(std::string_view text, ChatChannel selectedTab, float now);

private:
    std::deque<double> sendTimes;
    std::string lastSent;
};

}
