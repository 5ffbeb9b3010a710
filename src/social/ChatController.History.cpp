/*
 * Keeps the chat history and the list of ignored names of each account in the preferences, as JSON
 * under a key that contains the player id. historyOwner remembers whose lines are in memory, which
 * lets SwitchAccount save them under the old key before it loads those of the new player. A change
 * only sets a flag and a time; SaveHistory does the writing and clears the flag.
 */
#include "social/ChatController.h"

#include "engine/core/Clock.h"
#include "engine/io/Json.h"
#include "engine/io/Preferences.h"
#include "online/backend/GameSession.h"
#include "social/DevelopmentChatModerationService.h"

namespace Galeborne::Social {

using Online::GameSession;

namespace {

constexpr float SaveDelaySeconds = 3;
constexpr size_t ReportedLines = 10;

struct StoredLine {
    ChatChannel Channel = ChatChannel::General;
    std::string Sender;
    std::string Text;
    std::string Conversation;
    std::string Time;

    JSON_RECORD(Channel, Sender, Text, Conversation, Time)
};

struct StoredHistory {
    std::vector<StoredLine> Messages;
    std::vector<std::string> Ignored;

    JSON_RECORD(Messages, Ignored)
};

std::string HistoryKey(const std::string& playerId) {
    return "Galeborne.ChatHistory.v1." + playerId;
}

/// "2026-12-20T10:07:25.1234567+03:00".
std::string LocalTimeWithOffset(DateTime utc) {
    const DateTime local = utc.ToLocal();
    // The offset is the difference between local and UTC time, so +03:00 comes from 180 minutes:
    // 180 / 60 = 3 and 180 % 60 = 0. The sign is written separately because the parts use the
    // absolute value.
    const int minutes = Math::RoundToInt(local.SecondsSince(utc) / 60);
    return fmt::format("{}{}{:02}:{:02}", local.Format("yyyy-MM-ddTHH:mm:ss.fffffff"), minutes < 0 ? '-' : '+',
                       std::abs(minutes) / 60, std::abs(minutes) % 60);
}

}

void ChatController::MarkHistoryChanged() {
    historyDirty = true;
    // Each further change moves the time on by the full delay.
    nextHistorySave = Clock::UnscaledTime() + SaveDelaySeconds;
}

void ChatController::SwitchAccount() {
    if (historyOwner == GameSession::PlayerId()) return;
    // Has to run before the lists are cleared and while historyOwner still names the previous
    // account.
    SaveHistory();
    messages.clear();
    ignored.clear();
    unread = {};
    privateUnread.clear();
    channel = ChatChannel::General;
    input.clear();
    lastWhisper.clear();
    contextNickname.clear();
    rateLimit = {};
    typing = false;
    historyOwner = GameSession::PlayerId();
    // Reads historyOwner for its key and adds to the lists, so both the new owner and the clearing
    // must come first.
    LoadHistory();
}

void ChatController::LoadHistory() {
    ScrollToBottom();
    const auto stored = Json::TryRead<StoredHistory>(Preferences::GetString(HistoryKey(historyOwner)));
    if (!stored) return;
    for (const StoredLine& line : stored->Messages) {
        // SaveHistory writes system lines as well; they are dropped here.
        if (line.Channel == ChatChannel::System) continue;
        // A stored channel outside the range is pulled to its nearest end, and a time that cannot
        // be parsed becomes the present.
        messages.emplace_back(std::clamp(line.Channel, ChatChannel::General, ChatChannel::Fleet), line.Sender,
                              line.Text, line.Conversation, DateTime::Parse(line.Time).value_or(Clock::UtcNow()));
    }
    ignored.insert(stored->Ignored.begin(), stored->Ignored.end());
}

void ChatController::SaveHistory() {
    const bool changed = std::exchange(historyDirty, false);
    const std::string key = HistoryKey(historyOwner);
    // Unchanged data is still written once if the account has no entry yet.
    if (historyOwner.empty() || (!changed && Preferences::Has(key))) return;

    StoredHistory history{.Messages = {}, .Ignored = {ignored.begin(), ignored.end()}};
    for (const ChatMessage& line : messages)
        history.Messages.push_back(
            {line.Channel, line.Sender, line.Text, line.Conversation, LocalTimeWithOffset(line.Time)});
    Preferences::SetString(key, Json::Write(history));
    Preferences::Save();
}

void ChatController::ReportPlayer(std::string_view nickname) const {
    std::vector<std::string> context;
    // With 25 messages this starts at 15, with 4 at 0. The min keeps the unsigned subtraction from
    // wrapping.
    for (size_t index = messages.size() - std::min(messages.size(), ReportedLines); index < messages.size(); ++index) {
        const ChatMessage& line = messages[index];
        context.push_back(fmt::format("{}|{}|{}", LocalTimeWithOffset(line.Time), line.Sender, line.Text));
    }
    DevelopmentChatModerationService::Report(GameSession::PlayerId(), std::string(nickname), Text::Join(context, "\n"));
}

}
