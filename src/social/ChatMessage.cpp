/*
 * Builds a chat line once, with its display text and plain nickname worked out up front, and names
 * the channels.
 */
#include "social/ChatMessage.h"

#include "engine/text/Text.h"
#include "ui/shell/GameLocalization.h"

namespace Galeborne::Social {
namespace {

/// The game's own lines are translated; what a captain says never is.
std::string Shown(ChatChannel channel, std::string_view text) {
    return channel == ChatChannel::System ? UI::GameLocalization::Translate(text) : std::string(text);
}

}

ChatMessage::ChatMessage(ChatChannel channel, std::string_view sender, std::string_view text,
                         std::string_view conversation, DateTime time)
    : Channel(channel),
      Sender(sender),
      Text(text),
      Conversation(conversation),
      Nickname(PlainSender(sender)),
      Display(fmt::format("[{}] {}: {}", time.ToLocal().Format("HH:mm"), Shown(channel, sender), Shown(channel, text))),
      Time(time) {}

std::string ChatMessage::PlainSender(std::string_view sender) {
    // "[KRK] Ada" gives "Ada". A bare "[KRK]" has nothing after the bracket and is kept whole, so
    // the name does not come out empty. The mark of an outgoing whisper is not a tag and stays.
    const size_t tagEnd = sender.find(']');
    const bool tagged = sender.starts_with('[') && tagEnd != std::string_view::npos && tagEnd + 1 < sender.size();
    // Qualified in full because plain `Text` means the message's own field here.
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
