#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Rect.h"
#include "engine/text/Text.h"
#include "social/ChatMessage.h"
#include "social/rules/ChatRateLimit.h"

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace Galeborne::Social {

/// The client's chat: its lines, commands and stored history, and the window that shows them.
class ChatController : public Component {
public:
    static constexpr int MaxLength = 180;

    [[nodiscard]] static ChatController* Instance() { return instance.Get(); }
    /// While this holds, keystrokes belong to the chat, the fleet window or the party panel, and are no shortcuts.
    [[nodiscard]] static bool IsTyping();
    static void ReceiveNetwork(int32_t channel, std::string_view sender, std::string_view text,
                               std::string_view conversation);
    /// The chat shows no system lines, so the notice goes nowhere.
    static void PostSystem(std::string_view text);

    /// Point and rectangle in HUD units.
    [[nodiscard]] static bool BlocksPointer(Vec2 point);
    [[nodiscard]] static bool OverlapsWindow(const Rect& area);
    static void OpenFromMenu();
    /// Within its size limits and the HUD's margins, and clear of the quick-use bar.
    [[nodiscard]] static Rect FitWindow(Rect rect, Vec2 hudSize);

    [[nodiscard]] const std::deque<ChatMessage>& Messages() const { return messages; }
    [[nodiscard]] ChatChannel SelectedChannel() const { return channel; }
    [[nodiscard]] int TotalUnread() const;
    [[nodiscard]] bool IsIgnored(std::string_view nickname) const;

    void SetInput(std::string line) { input = std::move(line); }
    void SendInput();
    void BeginWhisper(std::string_view nickname);
    void SelectChannel(ChatChannel selected);
    void CycleChannel();
    /// Stores the report with the last lines on this device; nothing is sent.
    void ReportPlayer(std::string_view nickname) const;

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnGui() override;
    void OnDisable() override;

private:
    /// A drag of the window's header or corner: where the pointer and the dragged value began.
    struct Drag {
        Vec2 startMouse;
        Vec2 startValue;
    };

    [[nodiscard]] static bool IsAvailable(ChatChannel tab);
    [[nodiscard]] bool Visible(ChatChannel lineChannel) const;
    void Post(ChatChannel lineChannel, std::string_view sender, std::string_view text, std::string_view conversation);
    void StartTyping();
    void ReadKeys();

    bool HandleCommand(std::string_view line);
    void SendFleetLine(std::string_view text);
    void SendWhisper(std::string partner, std::string_view text);
    void SetIgnored(std::string_view nickname, bool ignore);
    [[nodiscard]] bool CanSend(std::string_view text);
    static bool SendNetwork(ChatChannel lineChannel, std::string_view text, std::string_view recipient);

    void MarkHistoryChanged();
    void SwitchAccount();
    void LoadHistory();
    void SaveHistory();

    [[nodiscard]] bool IsHidden() const;
    void UpdateLayout();
    void ResetLayout();
    void ClampWindow();
    void SaveLayout() const;
    void ScrollToBottom();
    void DrawLauncher();
    void DrawWindow();
    void DrawTabs();
    void DrawMessages();
    void HandleLineClick(const ChatMessage& message);
    void HandleChatKey();
    void DrawInputLine();
    void DrawContextMenu();
    void HandleDrag(std::string_view control, const Rect& area, std::optional<Drag>& drag, float& x, float& y);

    static inline Handle<ChatController> instance;

    std::deque<ChatMessage> messages;
    std::set<std::string, Text::LessIgnoreCase> ignored;
    std::array<int, 6> unread{};
    std::map<std::string, int, Text::LessIgnoreCase> privateUnread;
    ChatChannel channel = ChatChannel::General;
    std::string input;
    std::string lastWhisper;
    ChatRateLimit rateLimit;
    bool open = false;
    bool typing = false;
    /// The frame in which the chat key began the typing; that same press must not send.
    int64_t chatKeyFrame = -1;

    /// The player whose history is loaded.
    std::string historyOwner;
    bool historyDirty = false;
    float nextHistorySave = 0;

    Rect window;
    Vec2 layoutViewport{0, 0};
    Vec2 scroll{0, 0};
    std::optional<Drag> moving;
    std::optional<Drag> resize;
    /// The captain that the context menu is open for; empty while it is closed.
    std::string contextNickname;
};

}
