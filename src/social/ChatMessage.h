#pragma once

#include "engine/core/DateTime.h"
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
    DateTime Time;
};

[[nodiscard]] std::string_view ChannelName(ChatChannel channel);

}
