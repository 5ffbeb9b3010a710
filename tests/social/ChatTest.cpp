/*
 * Tests chat from its rate limit and sender names up to the window that a captain clicks and types
 * in. Say sends the captain's own lines, Hear delivers lines as the network would, and the checks
 * read both the controller's message list and the text drawn on screen. Session, fleet and group
 * are set through their static classes, and the controller has to follow each change of them.
 */
#include "engine/input/ScreenKeyboard.h"
#include "engine/io/Preferences.h"
#include "online/backend/GameSession.h"
#include "social/ChatController.h"
#include "social/FleetSession.h"
#include "social/PlayerGroup.h"
#include "support/GuiTest.h"
#include "ui/shell/SettingsHud.h"

namespace Galeborne::Social {
namespace {

using Online::GameSession;

// The id is made from the name, so signing in with the same name again returns to the same
// account.
void SignIn(const std::string& name) {
    GameSession::Begin({.Success = true, .PlayerId = name + "-id", .Nickname = name});
}

/// Without a game server, so the captain's own lines are posted on the spot.
class Chat : public Testing::GuiTest {
protected:
    Chat() {
        SignIn("Rauf");
        chat = &Scene::Create("PlayerShip").Add<ChatController>();
        RunFor(0.2);
    }

    // The long frame keeps the rate limit out of the way: at 3.5 seconds apart, no more than six
    // lines (0, 3.5, 7, 10.5, 14 and 17.5) fall within twenty seconds. A line repeated at once
    // could still be refused.
    void Say(std::string line) {
        chat->SetInput(std::move(line));
        chat->SendInput();
        RunFrame(3.5);
    }

    // Passes the channel as a bare number, so a test can also send one that does not exist, then
    // runs a frame so that the line is drawn.
    void Hear(ChatChannel channel, std::string_view sender, std::string_view text, std::string_view conversation = {}) {
        ChatController::ReceiveNetwork(static_cast<int32_t>(channel), sender, text, conversation);
        RunFrame();
    }

    // The newest line has to be on screen, or there is nothing to find.
    Vec2 LastLine() const { return Find(chat->Messages().back().Display)->rect.Center(); }

    ChatController* chat = nullptr;
};

/// On a phone, where the window opens from the menu page.
class TouchChat : public Testing::GuiTest {
protected:
    TouchChat() : GuiTest({.mobile = true}) {
        SignIn("Rauf");
        Scene::Create("PlayerShip").Add<ChatController>();
        RunFor(0.2);
    }
};

TEST(ChatRateLimit, SpacesLinesRefusesRepeatsAndAllowsSixInTwentySeconds) {
    ChatRateLimit limit;
    const std::tuple<float, std::string_view, ChatChannel, bool> lines[] = {
        {0, "çek", ChatChannel::General, true},  {1.9f, "b", ChatChannel::General, false},
        {5, "ÇEK", ChatChannel::General, false}, {10, "ÇEK", ChatChannel::General, true},
        {10.4f, "b", ChatChannel::Group, false}, {10.5f, "b", ChatChannel::Group, true},
        {11, "c", ChatChannel::Group, true},     {12, "d", ChatChannel::Group, true},
        {13, "e", ChatChannel::Group, true},     {19, "f", ChatChannel::Group, false},
        {20.1f, "f", ChatChannel::Group, true}};
    for (const auto& [time, text, tab, accepted] : lines) EXPECT_EQ(limit.CanSend(text, tab, time), accepted) << time;
}

TEST(ChatMessage, TheNicknameIsTheSenderWithoutItsFleetTag) {
    // A tag is cut off only if a name follows it, so "[ABC]" alone stays whole.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"[ABC] Piri", "Piri"}, {"[ABC]", "[ABC]"}, {"→ Piri", "→ Piri"}, {"  ", ""}};
    for (const auto& [sender, nickname] : cases) EXPECT_EQ(ChatMessage::PlainSender(sender), nickname);
}

TEST_F(Chat, ReturnOpensTheFieldAndASecondReturnSendsTheLineAsTyped) {
    Press(Key::Return);
    EXPECT_TRUE(ChatController::IsTyping());
    // The markup must appear as typed characters and not colour the line.
    Type("<color=#ff0000>şafak</color>");
    Press(Key::Return);
    EXPECT_FALSE(ChatController::IsTyping());
    EXPECT_TRUE(Shows("Rauf: <color=#ff0000>şafak</color>"));

    Press(Key::Return);
    Type("vazgeç");
    Press(Key::Escape);
    EXPECT_FALSE(ChatController::IsTyping());
    EXPECT_FALSE(Shows("vazgeç"));

    GameSession::End();
    Press(Key::Return);
    EXPECT_FALSE(ChatController::IsTyping());
}

TEST_F(Chat, CommandsNeverGoOutAsChat) {
    // In turn: help, a whisper without text, an answer with nobody to answer, a fleet line without
    // a fleet, and an unknown command. None may slip out into the general channel.
    for (const char* swallowed : {"/help", "/w Piri", "/r merhaba", "/f merhaba", "/bilinmeyen x"}) Say(swallowed);
    EXPECT_TRUE(chat->Messages().empty());
    EXPECT_EQ(chat->SelectedChannel(), ChatChannel::General);

    // Commands ignore case, and the spaces around the name are skipped, but those within the text
    // are kept. The next line answers Piri because this whisper named him.
    Say("/W  Piri  iki  kelime");
    Say("/r yine ben");
    FleetSession::Set(FleetStateData{.active = true, .tag = "ABC"});
    Say("/f toplanın");
    std::vector<std::string> lines;
    for (const ChatMessage& line : chat->Messages()) lines.push_back(line.Sender + "|" + line.Text);
    EXPECT_EQ(lines, (std::vector<std::string>{"→ Piri|iki  kelime", "→ Piri|yine ben", "[ABC] Rauf|toplanın"}));
    EXPECT_EQ(chat->SelectedChannel(), ChatChannel::Fleet);
}

TEST_F(Chat, OnlyLinesThatAreNotOnShowCountAsUnread) {
    PlayerGroup::Replace("piri", {"piri"});
    Hear(ChatChannel::Private, "Piri", "selam", "Piri");
    Hear(ChatChannel::System, "SİSTEM", "duyuru");
    Hear(ChatChannel{9}, "Piri", "bozuk");
    Hear(ChatChannel::Group, "Piri", "hücum");
    // Only the private and the group line are kept. The private one already shows in the open tab,
    // so the group line alone is unread.
    EXPECT_EQ(chat->Messages().size(), 2u);
    EXPECT_EQ(chat->TotalUnread(), 1);

    Click("GRUP (1)");
    EXPECT_TRUE(Shows("hücum"));
    EXPECT_FALSE(Shows("selam"));
    PlayerGroup::Clear();
    // More than the list holds: 120 stay, the oldest are dropped and the newest, number 124, is on
    // screen. The group's tab was chosen last but went with the group, so the map lines can show.
    for (int line = 0; line < 125; ++line) Hear(ChatChannel::Map, "Piri", fmt::format("satır {}", line));
    EXPECT_EQ(chat->Messages().size(), 120u);
    EXPECT_TRUE(Shows("satır 124"));
}

TEST_F(Chat, TheLauncherPromisesOnlyLinesThatATabCanShow) {
    PlayerGroup::Replace("piri", {"piri"});
    Hear(ChatChannel::Group, "Piri", "hücum");
    Click("−");
    EXPECT_TRUE(Shows("SOHBETİ AÇ (1)"));

    PlayerGroup::Clear();
    RunFrame();
    EXPECT_TRUE(Shows("SOHBETİ AÇ"));
    // The unread line is not lost but left uncounted while its tab is missing. Once the group is
    // back, the launcher shows 1 again.
    EXPECT_EQ(chat->TotalUnread(), 0);

    PlayerGroup::Replace("piri", {"piri"});
    Click("SOHBETİ AÇ (1)");
    EXPECT_TRUE(Shows("GRUP (1)"));
}

TEST_F(Chat, AnotherCaptainsLineOffersAWhisperAReportAndSilence) {
    Hear(ChatChannel::General, "[ABC] Piri", "kaba söz");
    Click(LastLine(), MouseButton::Right);
    Click("Raporla");
    EXPECT_NE(Preferences::GetString("Galeborne.ChatReports.1").find("|[ABC] Piri|kaba söz"), std::string::npos);

    // A plain click addresses a whisper to the sender, without the fleet tag.
    Click(LastLine());
    Type("ayıp");
    Press(Key::Return);
    EXPECT_TRUE(Shows("→ Piri: ayıp"));

    Hear(ChatChannel::General, "Piri", "yine");
    Click(LastLine(), MouseButton::Right);
    Click("Sustur");
    // Silencing goes by nickname and also works backwards: the earlier line came from "[ABC] Piri"
    // and disappears too.
    EXPECT_FALSE(Shows("kaba söz"));
}

TEST_F(Chat, HistoryAndIgnoreListStayWithTheirAccount) {
    Hear(ChatChannel::Private, "Piri", "gizli", "Piri");
    const std::string shown = chat->Messages().back().Display;
    RunFor(4);
    chat->SetInput("/ignore Hızır");
    // No frame runs between this and the end of the session, so the ignore list must be stored
    // without waiting for one.
    chat->SendInput();
    GameSession::End();

    SignIn("Turgut");
    EXPECT_TRUE(chat->Messages().empty());
    EXPECT_FALSE(chat->IsIgnored("Hızır"));
    Say("merhaba");
    GameSession::End();

    SignIn("Rauf");
    ASSERT_EQ(chat->Messages().size(), 1u);
    EXPECT_EQ(chat->Messages().back().Display, shown);
    // The name was ignored with a capital letter and is found without it.
    EXPECT_TRUE(chat->IsIgnored("hızır"));
}

TEST_F(Chat, TheWindowFollowsItsHeaderAndKeepsClearOfTheQuickBar) {
    const Vec2 header = Find("SOHBET")->rect.Center();
    Drag(header, header + Vec2(0, -200));
    EXPECT_NEAR(Find("SOHBET")->rect.Center().y, header.y - 200, 1);
    EXPECT_TRUE(Preferences::Has("Galeborne.HudLayout.v1.Chat.saved"));

    // The width 900 is cut to 466 and the height 100 raised to 220, and the bottom lies at 568 +
    // 220 = 788, 12 above the screen's edge. In the second case the width 430 fits, but the height
    // is cut from 400 to 287.5 and the window moves up to end at 483.5.
    EXPECT_EQ(ChatController::FitWindow({100, 600, 900, 100}, {1600, 800}), Rect(12, 568, 466, 220));
    EXPECT_EQ(ChatController::FitWindow({18, 300, 430, 400}, {1280, 720}), Rect(18, 196, 430, 287.5f));
}

TEST_F(TouchChat, TheWindowGivesWayToTheCaptainMenuAndComesBackAfterIt) {
    ChatController::OpenFromMenu();
    RunFrame();
    const DrawnText* send = Find("GÖNDER");
    ASSERT_TRUE(send);
    // The field lies one button's width to the left of the button's centre. The point is worked
    // out now, because under the menu the button is not drawn and cannot be found.
    const Vec2 field = send->rect.Center() - Vec2(send->rect.width, 0);

    UI::SettingsHud::SetIsOpen(true);
    RunFrame();
    EXPECT_FALSE(Find("GÖNDER")) << "half under the menu";
    Click(field);
    EXPECT_FALSE(ChatController::IsTyping());
    EXPECT_FALSE(ScreenKeyboard::Current()) << "over the menu";

    UI::SettingsHud::SetIsOpen(false);
    RunFrame();
    EXPECT_TRUE(Find("GÖNDER"));
    Click(field);
    EXPECT_TRUE(ChatController::IsTyping());
}

}
}
