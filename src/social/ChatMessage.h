#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Math.h"
#include "social/rules/ChatChannel.h"

#include <string>
#include <string_view>

namespace Galeborne::Social {

/// Leads the sender of a private line that the local captain wrote.
inline constexpr std::string_view OutgoingWhisperMark = "→ ";

/// One line of the chat.
struct ChatMessage {
    ChatMessage(ChatChannel channel, std::string_view sender, std::string_view text, std::string_view conversation,
                DateTime time);

    /// The sender without a leading fleet tag.
    [[nodiscard]] static std::string PlainSender(std::string_view sender);

    ChatChannel Channel;
    std::string Sender;
    std::string Text;
    /// The partner of a private line.
    std::string Conversation;
    std::string Nickname;
    std::string Display;
    /// UTC; `Display` shows it in local time.
    DateTime Time;
    /// The window's note of the width that it last wrapped the line to, and the height that took.
    Vec2 MeasuredSize;
};

[[nodiscard]] std::string_view ChannelName(ChatChannel channel);

}
