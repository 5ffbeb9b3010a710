/*
 * Draws the party window and the compact roster, and turns clicks and the Enter key into calls on
 * the GroupController of the same owner. The static functions reach the component through
 * instance, which OnCreate sets. In each GUI pass OnGui picks one of three bodies: a pending
 * invitation comes first, then the current party, then the offer to create one. Opening goes
 * through Open, which closes other windows first; closing by button, Escape or sign-out goes
 * through ClosePanel, which notes the frame.
 */
#include "social/GroupPanelHud.h"

#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "engine/graphics/Assets.h"
#include "engine/graphics/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiScrollView.h"
#include "engine/text/Text.h"
#include "online/backend/GameSession.h"
#include "social/GroupController.h"
#include "social/GroupPanelLayout.h"
#include "social/PlayerGroup.h"
#include "ui/shell/GameLocalization.h"
#include "ui/shell/LocalizedGUI.h"
#include "ui/shell/ModalPanelCoordinator.h"
#include "ui/shell/NoticeLayer.h"
#include "ui/shell/ResponsiveHud.h"
#include "ui/shell/Shortcuts.h"
#include "ui/shell/Widgets.h"

namespace Galeborne::Social {

using namespace UI;
using Layout = GroupPanelLayout;
using Online::GameSession;

namespace {

// Names the text field and is compared with the focused control in DrawParty, so both uses must
// stay the same.
constexpr std::string_view NicknameField = "group-nickname";
constexpr float FadeSeconds = 0.16f;
constexpr float ScreenMargin = 32;
constexpr float RosterRowStep = 30;

constexpr Color Gold{0.65f, 0.46f, 0.23f};
constexpr Color Ink{0.94f, 0.88f, 0.73f};
constexpr Color PanelColor{0.045f, 0.065f, 0.07f, 0.99f};
constexpr Color SurfaceColor{0.035f, 0.05f, 0.055f, 0.98f};
constexpr Color CountdownTrack{0.15f, 0.19f, 0.2f};
constexpr std::array<Color, 2> RosterRowColors{{{0.1f, 0.14f, 0.13f}, {0.075f, 0.1f, 0.095f}}};

constexpr GuiStyle TitleStyle = Skin::None.Sized(22).Bold().Aligned(Align::Left).Colored({1, 0.76f, 0.29f});
constexpr GuiStyle BodyStyle = Skin::None.Sized(14).Aligned(Align::Center).Wrapped().Colored(Ink);
constexpr GuiStyle LabelStyle = BodyStyle.Sized(13).Aligned(Align::Left).Wrapped(false).Clipped();
constexpr GuiStyle ButtonStyle = BodyStyle.Sized(13).Bold().Padded(8, 8, 0, 0);
constexpr GuiStyle InputStyle = Skin::TextField.Sized(15).Padded(14, 14, 0, 0).Bare().Colored(Ink);

enum class Tone { Plain, Danger };

struct RosterRow {
    std::string name;
    bool leads = false;
};

/// The local captain first.
std::vector<RosterRow> Roster() {
    // The local captain is added by hand because the loop covers just the remote members. The
    // suffix is translated here, since the finished names are drawn without translation.
    std::vector<RosterRow> rows{
        {GameSession::Nickname() + GameLocalization::Translate(" (Sen)"), PlayerGroup::IsLocalLeader()}};
    for (const std::string& id : PlayerGroup::RemoteMemberIds())
        rows.push_back({PlayerGroup::DisplayName(id), PlayerGroup::LeaderId() == id});
    return rows;
}

void DrawSurface(const Rect& rect) {
    Widgets::Panel(rect, SurfaceColor, Gold);
}

void DrawSkin(const Rect& rect, std::string_view path, Color fallback, const PictureOptions& options = {}) {
    // Without the texture a plain panel takes its place, tinted alike so that disabled and danger
    // buttons still stand out. The other picture options, such as uv, have no effect on it.
    if (const TexturePtr picture = Assets::LoadTexture(path))
        Gui::Picture(rect, picture, options);
    else
        Widgets::Panel(rect, fallback * options.tint, Gold * options.tint);
}

bool Button(const Rect& rect, std::string_view text, bool enabled = true, Tone tone = Tone::Plain) {
    // The guard has to be a named local so that it lasts until the button is drawn. Reading
    // Gui::Enabled afterwards also takes in a disabled state set by the caller.
    const GuiEnabledIf usable(enabled);
    const bool hovered = Gui::Enabled() && Gui::IsOver(rect);
    Color tint = Colors::White;
    if (!Gui::Enabled())
        tint = {0.55f, 0.55f, 0.55f};
    else if (tone == Tone::Danger)
        tint = {0.9f, 0.48f, 0.35f};
    else if (hovered)
        tint = {1, 1, 0.8f};
    // A danger button keeps its red tint under the pointer, so its hover shows just in the
    // fallback colour.
    DrawSkin(rect, "UI/GroupV2/button", hovered ? Color{0.24f, 0.2f, 0.13f} : Color{0.13f, 0.15f, 0.15f},
             {.tint = tint});
    return LocalizedGUI::Button(rect, text, text == "×" ? ButtonStyle.Sized(22) : ButtonStyle);
}

/// Centred below the navigation bar, and shrunk when the screen is too small.
GuiTransform PanelSpace(float height) {
    const Vec2 room{Screen::Width(), ResponsiveHud::PixelHeight()};
    // The scale never exceeds 1. With 632 units of height and a panel 1000 high it is at most (632
    // - 32) / 1000 = 0.6; at that scale the panel takes 600 and starts 16 below the top inset.
    const float scale = std::min({1.0f, (room.x - ScreenMargin) / Layout::Width, (room.y - ScreenMargin) / height});
    return GuiTransform::Placed((room.x - Layout::Width * scale) / 2,
                                ResponsiveHud::TopInset() + (room.y - height * scale) / 2, scale);
}

void DrawInvitation(GroupController& controller) {
    const float remaining = controller.InviteRemaining();
    LocalizedGUI::Label(Layout::Inviter, controller.IncomingNickname() + " seni grubuna davet ediyor.", BodyStyle);
    // Rounding up keeps the text at 1 through the last fraction of a second. With 18 seconds left
    // the bar below stands at 18 / 30 = 0.6.
    LocalizedGUI::Label(Layout::Countdown, fmt::format("Kalan süre: {} sn", Math::CeilToInt(remaining)), BodyStyle);
    Widgets::ProgressBar(Layout::CountdownBar, remaining / GroupController::InviteDuration, CountdownTrack, Gold);
    if (Button(Layout::Accept, "KABUL ET [Y]", !controller.IsPending())) controller.AcceptIncomingInvite();
    if (Button(Layout::Reject, "REDDET [N]", !controller.IsPending(), Tone::Danger)) controller.RejectIncomingInvite();
}

void DrawNoParty(GroupController& controller) {
    DrawSurface(Layout::Explanation);
    LocalizedGUI::Label(Layout::Explanation.Inset(24),
                        "Bir grup kur ve aynı haritadaki oyuncuları davet et.\n\nEn fazla 5 kaptan birlikte yol "
                        "alabilir.\n\nDavetler 30 saniye geçerlidir.",
                        BodyStyle);
    if (Button(Layout::Create, "GRUP KUR", !controller.IsPending())) controller.CreateGroup();
}

}

bool GroupPanelHud::BlocksShortcuts() {
    return IsOpen() || closedFrame == Clock::FrameCount();
}

void GroupPanelHud::Open() {
    // When no window may open, this returns before closing the others or touching the panel's
    // state.
    if (!instance || !ModalPanelCoordinator::MayOpenWindow()) return;
    ModalPanelCoordinator::CloseOthers(instance->Owner(), instance);
    instance->open = true;
    // Opening a panel that is already open restarts its fade and scrolls the members back to the
    // top. The nickname typed so far is kept.
    instance->openedAt = Clock::UnscaledTime();
    instance->scroll = {};
}

void GroupPanelHud::Toggle() {
    if (IsOpen())
        Close();
    else
        Open();
}

void GroupPanelHud::Close() {
    if (instance) instance->ClosePanel();
}

void GroupPanelHud::ClosePanel() {
    // The exchange lets a real closing alone set closedFrame; calling this on a closed panel does
    // not block shortcuts for the frame.
    if (std::exchange(open, false)) closedFrame = Clock::FrameCount();
}

void GroupPanelHud::OnCreate() {
    instance = this;
    // The typed nickname is cleared as well, so it does not carry over to the next account that
    // signs in.
    GameSession::SignedOut.Subscribe(this, [this] {
        ClosePanel();
        nickname.clear();
    });
}

void GroupPanelHud::OnDisable() {
    // Unlike ClosePanel, this leaves closedFrame alone, so disabling the component does not block
    // shortcuts for the rest of the frame.
    open = false;
}

void GroupPanelHud::OnFrame() {
    // Escape is taken just while the panel is open and otherwise stays available to other windows.
    if (open && Shortcuts::TakeEscape()) ClosePanel();
}

void GroupPanelHud::OnGui() {
    auto* controller = open ? Owner().Get<GroupController>() : nullptr;
    if (!controller) return;
    // Read once for the whole pass: accepting or rejecting clears the invitation midway, and size,
    // skin, title and status line must still agree until the next pass.
    const bool invited = controller->HasIncomingInvite();
    const Rect panel{0, 0, Layout::Width, invited ? Layout::InvitationHeight : Layout::Height};
    Gui::SetDepth(ModalPanelCoordinator::ModalDepth);
    Gui::SetTransform(PanelSpace(panel.height));
    // The fade runs on unscaled time, so a slowed or paused game does not hold it up. Halfway, at
    // 0.08 seconds, the alpha is 0.5.
    Gui::SetTint(Colors::White.WithAlpha(Math::SmoothStep(0, 1, (Clock::UnscaledTime() - openedAt) / FadeSeconds)));

    DrawSkin(panel, invited ? "UI/GroupV2/invite" : "UI/GroupV2/panel", PanelColor);
    DrawHeader(invited);
    if (invited)
        DrawInvitation(*controller);
    else if (PlayerGroup::IsGrouped())
        DrawParty(*controller);
    else
        DrawNoParty(*controller);
    if (!invited) LocalizedGUI::Label(Layout::Status, controller->Status(), BodyStyle);
    NoticeLayer::Cover(panel);
    Gui::BlockPointer(panel);
}

void GroupPanelHud::DrawHeader(bool invited) {
    Gui::Fill(Layout::Rule, Gold);
    LocalizedGUI::Label(Layout::Title,
                        invited                    ? "GRUP DAVETİ"
                        : PlayerGroup::IsGrouped() ? "GRUBUM"
                                                   : "GRUP KUR",
                        TitleStyle);
    if (Button(Layout::Close, "×", true, Tone::Danger)) ClosePanel();
}

void GroupPanelHud::DrawParty(GroupController& controller) {
    LocalizedGUI::Label(Layout::NameLabel, "OYUNCU ADI • aynı harita", LabelStyle);
    DrawSurface(Layout::NameInput);
    // The focus test comes first, so Enter is left alone while another control has the focus.
    const bool entered =
        Gui::FocusedName() == NicknameField && (Gui::TakeKey(Key::Return) || Gui::TakeKey(Key::PadEnter));
    Gui::TextField(Layout::NameInput, nickname, {.name = NicknameField, .maxLength = GroupController::LongestNickname},
                   InputStyle);

    // Worked out after the text field, so it judges the text as edited in this pass. Enter depends
    // on it too and cannot get round a disabled button.
    const bool canInvite = PlayerGroup::IsLocalLeader() && PlayerGroup::MemberCount() < PlayerGroup::Capacity &&
                           !controller.IsPending() && !Text::IsBlank(nickname);
    if (Button(Layout::Invite, "GRUBA DAVET ET", canInvite) || (entered && canInvite))
        controller.InviteByNickname(nickname);
    if (Button(Layout::Leave, "GRUPTAN ÇIK", !controller.IsPending(), Tone::Danger)) controller.LeaveGroup();
    DrawMembers();
}

void GroupPanelHud::DrawMembers() {
    LocalizedGUI::Label(Layout::MemberTitle,
                        fmt::format("KAPTANLAR • {}/{}", PlayerGroup::MemberCount(), PlayerGroup::Capacity),
                        LabelStyle);
    const std::vector<RosterRow> rows = Roster();
    // The content height comes from the same rows that are drawn below, and the view has to stay a
    // named local so that they fall inside it.
    const GuiScrollView scrolling(Layout::Members, scroll, {Layout::Row.width, Layout::ContentHeight(rows.size())});
    Rect rect = Layout::Row;
    for (const RosterRow& row : rows) {
        DrawSurface(rect);
        // Player names use Gui::Label, which keeps them out of translation; the leader mark is a
        // game text and goes through LocalizedGUI.
        Gui::Label(rect.Sub(14, 0, 244, rect.height), row.name, LabelStyle);
        if (row.leads) LocalizedGUI::Label(rect.Sub(266, 0, 78, rect.height), "LİDER", LabelStyle);
        rect.y += Layout::RowStep;
    }
}

bool GroupPanelHud::ShowsCompactRoster() {
    return instance && PlayerGroup::IsGrouped() && !instance->open;
}

float GroupPanelHud::CompactRosterHeight() {
    // Five members give 5 * 30 + 72 = 222. The last row then starts at 50 + 4 * 30 = 170 and ends
    // at 196, leaving 26 below it. DrawCompactRoster starts its rows at 50, so the two must change
    // together.
    return static_cast<float>(PlayerGroup::MemberCount()) * RosterRowStep + 72;
}

void GroupPanelHud::DrawCompactRoster(const Rect& area) {
    if (!ShowsCompactRoster()) return;
    DrawSkin(area.Sub(0, 0, area.width, CompactRosterHeight()), "UI/GroupV2/roster", PanelColor.WithAlpha(0.96f),
             {.uv = {0, 0.12f, 1, 0.82f}});
    LocalizedGUI::Label(area.Sub(20, 18, 150, 28),
                        fmt::format("GRUP  {} / {}", PlayerGroup::MemberCount(), PlayerGroup::Capacity), LabelStyle);
    if (Button(area.Sub(area.width - 114, 17, 94, 30), "GRUBUM")) Open();

    const std::vector<RosterRow> rows = Roster();
    for (size_t index = 0; index < rows.size(); ++index) {
        // Rows are 26 high in steps of 30, so 4 units stay free between them.
        const Rect rect = area.Sub(20, 50 + RosterRowStep * static_cast<float>(index), area.width - 40, 26);
        // The name ends 8 units before the leader mark: in an area 300 wide it runs from 8 to 190
        // within the row, and the mark from 198 to 256.
        const Rect name = rect.Sub(8, 0, area.width - 118, rect.height);
        Gui::Fill(rect, RosterRowColors[index % 2]);
        Gui::Label(name, rows[index].name, LabelStyle);
        // The label style clips a long name, so the tooltip gives it in full.
        Gui::Tooltip(name, rows[index].name);
        if (rows[index].leads) LocalizedGUI::Label(rect.Sub(area.width - 102, 0, 58, rect.height), "LİDER", LabelStyle);
    }
}

}
