#include "social/ChatMessage.h"

#include "engine/text/Text.h"

namespace Galeborne::Social {

ChatMessage::ChatMessage(ChatChannel channel, std::string_view sender, std::string_view text,
                         std::string_view conversation, DateTime time)
    : Channel(channel),
      Sender(sender),
      Text(text),
      Conversation(conversation),
      Nickname(PlainSender(sender)),
      Display(fmt::format("[{}] {}: {}", time.ToLocal().Format("HH:mm"), sender, text)),
      Time(time) {}

std::string ChatMessage::PlainSender(std::string_view sender) {
    const size_t tagEnd = sender.find(']');
    const bool tagged = sender.starts_with('[') && tagEnd != std::string_view::npos && tagEnd + 1 < sender.size();
    return Galeborne::Text::Trim(tagged ? sender.substr(tagEnd + 1) : sender);
}

std::string_view ChannelName(ChatChannel channel) {
    switch (channel) {
    case ChatChannel::General: return "GENEL";
    case ChatChannel::Map: return "HARİTA";
    case ChatChannel::Group: return "GRUP";
    case ChatChannel::Private: return "ÖZEL";
    case ChatChannel::Fleet: return "FİLO";
    default: return "SİSTEM";
    }
}

}
