/*
 * Checks the chat lines of captains on the server and passes them to the avatars that may hear
 * them. A line is sanitized, then tested for a mute, for a whisper to oneself and for its rate
 * before RelayChat asks each avatar whether it hears the channel. The mute is kept for a few
 * seconds, and lines that arrive while it is looked up share one backend call. A line that was
 * heard is logged; for one that was not, the sender may be told why.
 */
#include "engine/core/Clock.h"
#include "engine/text/Text.h"
#include "online/avatar/AvatarServerState.h"
#include "online/backend/HttpEconomyAuthority.h"
#include "social/ChatController.h"
#include "social/rules/ChatChannel.h"

namespace Galeborne::Online {

using Social::ChatChannel;

namespace {

// Seconds for which an answer is reused, so a new mute can take about this long to be felt.
constexpr double ModerationLookupInterval = 3;
constexpr std::string_view TooFast = "Çok hızlı mesaj gönderiyorsun.";

struct Channel {
    ChatChannel id;
    /// As the audit trail calls it.
    std::string_view name;
    /// What the sender is told when the line reached nobody.
    std::string_view unheard;
};

// The channels a client may write to. A line for another one is dropped, which keeps the System
// channel for the server. An empty last text means that the sender is told nothing.
constexpr Channel OpenChannels[] = {
    {ChatChannel::General, "General", ""},
    {ChatChannel::Map, "Map", ""},
    {ChatChannel::Group, "Group", "Aktif bir grubun yok."},
    {ChatChannel::Private, "Private", "Oyuncu çevrimiçi değil."},
    {ChatChannel::Fleet, "Fleet", "Aktif bir filon yok."},
};

}

void NetworkPlayerAvatar::RequestChat(int channel, std::string_view text, std::string_view recipient) {
    Send(CmdSendChat{channel, std::string(text), std::string(recipient)});
}

Task<> NetworkPlayerAvatar::On(CmdSendChat command) {
    const std::string text = ChatRelayRules::SanitizeChat(command.text);
    const std::string recipient = ChatRelayRules::SanitizeName(command.recipient);
    const Channel* channel = std::ranges::find(OpenChannels, static_cast<ChatChannel>(command.channel), &Channel::id);
    if (!state.serverInitialized || text.empty() || channel == std::end(OpenChannels)) co_return;
    if (!co_await ServerChatAllowed()) co_return;

    if (channel->id == ChatChannel::Private && Text::EqualsIgnoreCase(recipient, state.captainName))
        co_return SendSystemLine("Kendine özel mesaj gönderemezsin.");
    // Asked after the mute and the whisper test, so lines refused there do not reach the rate
    // limit.
    if (!authority->serverChatTimes.TryAccept(channel->id, Net::Time())) co_return SendSystemLine(TooFast);
    if (channel->id == ChatChannel::Fleet) co_await RefreshServerFleet();

    if (RelayChat(channel->id, text, recipient))
        HttpEconomyAuthority::LogServerEventAsync(
            PlayerId(), "chat", "message_sent", state.mapId,
            fmt::format("Kanal={} • Alıcı={} • Mesaj={}", channel->name, recipient, text));
    else if (!channel->unheard.empty())
        SendSystemLine(channel->unheard);
}

Task<bool> NetworkPlayerAvatar::ServerChatAllowed() {
    if (Net::Time() >= authority->nextModerationLookup) {
        // More lines than this could not pass the rate limit after the wait either.
        if (authority->linesAwaitingModeration >= Social::ChatRateLimit::LinesPerWindow) {
            SendSystemLine(TooFast);
            co_return false;
        }
        // The first line starts the lookup and later ones wait for the same task, so a burst of
        // lines costs one call.
        if (!authority->moderationLookup.IsRunning()) authority->moderationLookup = LookUpModeration();
        ++authority->linesAwaitingModeration;
        co_await Task<>(authority->moderationLookup);
        --authority->linesAwaitingModeration;
    }

    // Also reached after a failed lookup, in which case the last known mute still decides. Zero or
    // less means that the captain may speak.
    const double remaining = authority->serverMutedUntil.SecondsSince(Clock::UtcNow());
    if (remaining > 0) SendSystemLine(ChatRelayRules::MuteNotice(remaining, authority->serverMuteReason));
    co_return remaining <= 0;
}

Task<> NetworkPlayerAvatar::LookUpModeration() {
    const auto moderation = co_await OrOnError(HttpEconomyAuthority::GetServerModerationAsync(PlayerId()));
    // Set after a failure too, so an unreachable backend is asked once per interval and not for
    // every line.
    authority->nextModerationLookup = Net::Time() + ModerationLookupInterval;
    if (!moderation) co_return;
    authority->serverMuteReason = moderation->reason;
    authority->serverMutedUntil =
        moderation->muted ? DateTime::Parse(moderation->mutedUntil).value_or(DateTime{}) : DateTime{};
}

bool NetworkPlayerAvatar::Hears(const NetworkPlayerAvatar& sender, ChatChannel channel,
                                std::string_view recipient) const {
    // A ship that is still being loaded has neither its name nor its map yet.
    if (!IsConnected() || (!state.serverInitialized && channel != ChatChannel::General)) return false;
    switch (channel) {
    case ChatChannel::Map: return state.mapId == sender.MapId();
    case ChatChannel::Group: {
        const auto group = AvatarServerState::groups.GroupOf(sender.PlayerId());
        // Two captains without a group both give an empty value, and those would compare equal.
        // The first test keeps them from hearing each other.
        return group && group == AvatarServerState::groups.GroupOf(PlayerId());
    }
    case ChatChannel::Fleet:
        // Empty ids would match in the same way, so a captain without a fleet hears no fleet line.
        return !authority->serverFleetId.empty() && authority->serverFleetId == sender.authority->serverFleetId;
    case ChatChannel::Private: return Text::EqualsIgnoreCase(state.captainName, recipient);
    default: return true;
    }
}

bool NetworkPlayerAvatar::RelayChat(ChatChannel channel, const std::string& text, const std::string& recipient) {
    const bool whisper = channel == ChatChannel::Private;
    // With the tag ABC, the captain Orca appears as "[ABC] Orca" on General and Fleet, and as
    // "Orca" elsewhere.
    const bool tagged =
        !state.serverFleetTag.empty() && (channel == ChatChannel::General || channel == ChatChannel::Fleet);
    // The last field names the conversation. For the recipient of a whisper that is the sender; on
    // other channels it stays empty.
    const TargetChat line{static_cast<int>(channel),
                          tagged ? fmt::format("[{}] {}", state.serverFleetTag, state.captainName) : state.captainName,
                          text, whisper ? state.captainName : ""};

    bool heard = false;
    for (NetworkPlayerAvatar* avatar : ServerAvatars()) {
        if (!avatar->Hears(*this, channel, recipient)) continue;
        avatar->Send(line);
        heard = true;
    }
    // The sender's own copy is filed under the recipient's name. It goes out even when nobody
    // heard the whisper and does not count as heard, so the notice that the player is offline
    // still follows.
    if (whisper) Send(TargetChat{line.channel, "→ " + recipient, text, recipient});
    return heard;
}

void NetworkPlayerAvatar::SendSystemLine(std::string_view message) {
    Send(TargetChat{static_cast<int>(ChatChannel::System), "SİSTEM", std::string(message), ""});
}

void NetworkPlayerAvatar::On(const TargetChat& reply) {
    Social::ChatController::ReceiveNetwork(reply.channel, reply.sender, reply.text, reply.conversation);
}

}
