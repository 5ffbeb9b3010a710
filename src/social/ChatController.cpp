/*
 * Takes the player's keys and typed lines, runs slash commands, and keeps the chat lines with
 * their unread counts. A finished line passes from SendInput through HandleCommand and the rate
 * limit to SendNetwork. Online, it comes back through ReceiveNetwork, and offline it goes straight
 * to Post, so both ways end in the same list. Static entry points reach the live object through
 * `instance`, which is set while the component is enabled. Changes to lines or the ignore list
 * mark the history dirty, and OnFrame writes it later.
 */
#include "social/ChatController.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "online/avatar/NetworkPlayerAvatar.h"
#include "online/backend/GameSession.h"
#include "social/FleetController.h"
#include "social/FleetSession.h"
#include "social/GroupPanelHud.h"
#include "social/PlayerGroup.h"
#include "ui/hud/BattleHud.h"
#include "ui/shell/GameAction.h"
#include "ui/shell/HudLayoutPreferences.h"
#include "ui/shell/SettingsHud.h"
#include "ui/shell/Shortcuts.h"

namespace Galeborne::Social {

using Online::GameSession;

namespace {

constexpr size_t KeptLines = 120;

/// The first word of a trimmed text, and the trimmed rest.
std::pair<std::string, std::string> SplitFirstWord(std::string_view text) {
    const size_t blank = std::min(text.find(' '), text.size());
    return {std::string(text.substr(0, blank)), Text::Trim(text.substr(blank))};
}

}

bool ChatController::IsTyping() {
    return (instance && instance->typing) || FleetController::IsEditingText() || GroupPanelHud::BlocksShortcuts();
}

void ChatController::ReceiveNetwork(int32_t channel, std::string_view sender, std::string_view text,
                                    std::string_view conversation) {
    // The channel arrives as a raw number, so it is range-checked before Post uses it as an index
    // into `unread`.
    const auto lineChannel = static_cast<ChatChannel>(channel);
    if (!instance || lineChannel < ChatChannel::General || lineChannel > ChatChannel::Fleet ||
        lineChannel == ChatChannel::System)
        return;
    instance->Post(lineChannel, sender, text, conversation);
}

void ChatController::PostSystem(std::string_view text) {
    ReceiveNetwork(static_cast<int32_t>(ChatChannel::System), ChannelName(ChatChannel::System), text, {});
}

void ChatController::OnCreate() {
    open = !Engine::IsMobile();
    UpdateLayout();
    historyOwner = GameSession::PlayerId();
    LoadHistory();
    GameSession::SignedOut.Subscribe(this, &ChatController::SwitchAccount);
    GameSession::Authenticated.Subscribe(this, &ChatController::SwitchAccount);
}

void ChatController::OnEnable() {
    instance = this;
    UI::HudLayoutPreferences::ResetRequested.Subscribe(this, &ChatController::ResetLayout);
}

void ChatController::OnDisable() {
    UI::HudLayoutPreferences::ResetRequested.Unsubscribe(this);
    SaveHistory();
    SaveLayout();
    // Another controller may have enabled itself in the meantime, and its registration must
    // survive this one's end.
    if (instance.Get() == this) instance = nullptr;
}

void ChatController::OnFrame() {
    // A hidden field must not hold the keyboard.
    if (IsHidden())
        typing = false;
    else
        ReadKeys();
    // Changes gather until the save time is reached, so a burst of lines costs one write.
    // OnDisable saves whatever is still waiting.
    if (historyDirty && Clock::UnscaledTime() >= nextHistorySave) SaveHistory();
}

void ChatController::ReadKeys() {
    if (GroupPanelHud::BlocksShortcuts()) return;
    if (!typing) {
        if (UI::SettingsHud::BlocksGameplay() || UI::BattleHud::CoordinateEntryOpen()) return;
        if (!UI::Shortcuts::Pressed(UI::GameAction::Chat)) return;
        // Noted before typing starts, so that the press which opens the field can be told apart
        // from a later one that sends.
        chatKeyFrame = Clock::FrameCount();
        StartTyping();
    }
    if (UI::Shortcuts::TakeEscape()) {
        input.clear();
        typing = false;
    } else if (Input::Pressed(Key::Tab)) {
        CycleChannel();
    }
}

void ChatController::StartTyping() {
    open = true;
    typing = true;
}

void ChatController::SendInput() {
    // The field is emptied before any check, so a line that is refused below is gone as well.
    const std::string line = Text::Trim(std::exchange(input, {}));
    typing = false;
    // Commands come before the tab check, so "/w" still works while the party or fleet of the
    // selected tab is gone. The rate limiter is asked last and sees only lines that would really
    // go out.
    if (line.empty() || HandleCommand(line) || !IsAvailable(channel) || !CanSend(line)) return;
    // False means that no request was made, so the line is shown locally. Posting after a true
    // result would show it twice.
    if (!SendNetwork(channel, line, {})) Post(channel, GameSession::Nickname(), line, {});
    ScrollToBottom();
}

bool ChatController::HandleCommand(std::string_view line) {
    if (!line.starts_with('/')) return false;
    // "/w Ada hello there" splits into "/w" and "Ada hello there", then into "Ada" and "hello
    // there". "/r" and "/f" name no partner and so use the whole of `arguments`.
    const auto [word, arguments] = SplitFirstWord(line);
    const auto [name, text] = SplitFirstWord(arguments);
    const std::string command = Text::ToLower(word);

    // "/help", an unknown command and one without its arguments are swallowed, so that they never go out as chat.
    if (command == "/clear") {
        messages.clear();
        MarkHistoryChanged();
    } else if (arguments.empty()) {
        return true;
    } else if (command == "/f") {
        SendFleetLine(arguments);
    } else if (command == "/ignore" || command == "/unignore") {
        SetIgnored(name, command == "/ignore");
    } else if (command == "/w" && !text.empty()) {
        SendWhisper(name, text);
    } else if (command == "/r" && !lastWhisper.empty()) {
        SendWhisper(lastWhisper, arguments);
    }
    return true;
}

void ChatController::SendFleetLine(std::string_view text) {
    if (!FleetSession::HasFleet()) return;
    // Selected before CanSend, which hands the limiter the current tab rather than a channel of
    // its own.
    SelectChannel(ChatChannel::Fleet);
    if (CanSend(text) && !SendNetwork(ChatChannel::Fleet, text, {}))
        Post(ChatChannel::Fleet, fmt::format("[{}] {}", FleetSession::LocalTag(), GameSession::Nickname()), text, {});
}

void ChatController::SendWhisper(std::string partner, std::string_view text) {
    if (!CanSend(text)) return;
    if (!SendNetwork(ChatChannel::Private, text, partner))
        Post(ChatChannel::Private, std::string(OutgoingWhisperMark) + partner, text, partner);
    // `partner` is moved from last because both calls above still read it. It is a copy, so "/r"
    // can pass `lastWhisper` itself.
    lastWhisper = std::move(partner);
}

bool ChatController::CanSend(std::string_view text) {
    return rateLimit.CanSend(text, channel, Clock::UnscaledTime());
}

bool ChatController::SendNetwork(ChatChannel lineChannel, std::string_view text, std::string_view recipient) {
    auto* avatar = Online::NetworkPlayerAvatar::Local();
    if (!GameSession::IsAuthenticated() || !avatar) return false;
    // The server relays the line to its sender too, and only then is it shown.
    avatar->RequestChat(static_cast<int>(lineChannel), text, recipient);
    return true;
}

// Both relayed and offline lines enter here. A line counts as unread unless the window is open on
// a tab that shows it. Private lines are counted per partner, and those without a partner under
// their channel.
void ChatController::Post(ChatChannel lineChannel, std::string_view sender, std::string_view text,
                          std::string_view conversation) {
    messages.emplace_back(lineChannel, sender, text, conversation, Clock::UtcNow());
    // One line comes in per call, so dropping one is enough: the 121st pushes out the oldest.
    if (messages.size() > KeptLines) messages.pop_front();

    if (open && Visible(lineChannel))
        ScrollToBottom();
    else if (lineChannel == ChatChannel::Private && !conversation.empty())
        ++privateUnread[std::string(conversation)];
    else
        ++unread.at(static_cast<size_t>(lineChannel));
    MarkHistoryChanged();
}

bool ChatController::Visible(ChatChannel lineChannel) const {
    // Map and private lines have no view of their own and appear among the general ones.
    if (lineChannel == ChatChannel::Map || lineChannel == ChatChannel::Private) return channel == ChatChannel::General;
    return lineChannel == channel;
}

bool ChatController::IsAvailable(ChatChannel tab) {
    // A party of one has nobody to talk to, so its tab counts as absent.
    if (tab == ChatChannel::Group) return PlayerGroup::MemberCount() > 1;
    return tab != ChatChannel::Fleet || FleetSession::HasFleet();
}

void ChatController::SelectChannel(ChatChannel selected) {
    if (selected != channel) ScrollToBottom();
    channel = selected;
    unread.at(static_cast<size_t>(selected)) = 0;
}

void ChatController::CycleChannel() {
    // The round is General, Group, Fleet and back, leaving out what is unavailable: without a
    // party, General leads to Fleet, and without a fleet, Group leads to General.
    if (channel == ChatChannel::General && IsAvailable(ChatChannel::Group))
        SelectChannel(ChatChannel::Group);
    else if (channel != ChatChannel::Fleet && IsAvailable(ChatChannel::Fleet))
        SelectChannel(ChatChannel::Fleet);
    else
        SelectChannel(ChatChannel::General);
}

void ChatController::BeginWhisper(std::string_view nickname) {
    lastWhisper = nickname;
    privateUnread.erase(lastWhisper);
    // Prefills the command with its closing blank, as in "/w Ada ", so that the player types only
    // the message. Sending it then takes the normal command path.
    input = fmt::format("/w {} ", nickname);
    StartTyping();
}

int ChatController::TotalUnread() const {
    // The lines of a party or fleet that is gone wait for the tab to return, and are not promised meanwhile.
    int total = 0;
    for (size_t index = 0; index < unread.size(); ++index)
        if (IsAvailable(static_cast<ChatChannel>(index))) total += unread[index];
    for (const auto& [partner, count] : privateUnread) total += count;
    return total;
}

bool ChatController::IsIgnored(std::string_view nickname) const {
    return ignored.contains(nickname);
}

// Names compare without regard to case, so "ADA" lifts an ignore set for "Ada". Adding a name
// twice or removing an absent one leaves the set as it was.
void ChatController::SetIgnored(std::string_view nickname, bool ignore) {
    if (ignore)
        ignored.emplace(nickname);
    else
        ignored.erase(std::string(nickname));
    MarkHistoryChanged();
}

}
