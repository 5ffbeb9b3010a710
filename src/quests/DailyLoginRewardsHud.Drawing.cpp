/*
 * Draws the login reward window: a dimmed backdrop, the frame, one card for each day and the claim
 * area. Rectangles are written in design units, and Layout maps them onto the panel. The state
 * comes from the frame loop and the requests in the other half of the class. Drawing itself
 * changes only the selected day, and a press closes the window, starts a claim or marks a refresh
 * that OnFrame sends later.
 */
#include "quests/DailyLoginRewardsHud.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/graphics/Assets.h"
#include "online/backend/GameSession.h"
#include "ui/shell/GameLocalization.h"
#include "ui/shell/LocalizedGUI.h"
#include "ui/shell/ModalPanelCoordinator.h"
#include "ui/shell/NoticeLayer.h"
#include "ui/shell/ResponsiveHud.h"
#include "ui/shell/SimplePanelTheme.h"
#include "ui/shell/Widgets.h"

#include <fmt/format.h>

namespace Galeborne::Quests {
using namespace UI;

namespace {

constexpr float DesignWidth = 1060;
constexpr float FadeInSeconds = 0.18f;
constexpr int PanelDepth = ModalPanelCoordinator::ModalDepth - 20;

constexpr GuiStyle Centred = Skin::None.Wrapped().Aligned(Align::Center).Colored(Theme::Ivory);
constexpr GuiStyle Subheading = Centred.Sized(15).Aligned(Align::Left);
constexpr GuiStyle DayStyle = Centred.Sized(15).Bold();
constexpr GuiStyle RewardStyle = Centred.Sized(16).Bold();
constexpr GuiStyle DetailStyle = Centred.Sized(17);
constexpr GuiStyle NoteStyle = Centred.Sized(14);

/// What differs between one row of days on a desktop and two on a phone, in design units.
struct Arrangement {
    float height;
    int daysPerRow;
    float cardHeight;
    float iconSide;
    // Counted from the top of a card, whereas detailsTop counts from the top of the panel.
    float titleTop;
    float titleHeight;
    float detailsTop;
};

constexpr Arrangement Desktop{490, 7, 190, 70, 110, 46, 310};
// Seven days at four to a row make two rows. They end at 103 + 151 + 10 + 151 = 415, just above
// the details at 434.
constexpr Arrangement Phone{610, 4, 151, 48, 88, 28, 434};

void DrawPadlock(Rect card, float k) {
    // The origin lies 17 units from the card's right edge. The lock is 11 wide, which leaves a
    // margin of 6.
    const auto part = [&](Rect rect) { return rect.Scaled(k).Moved(card.Right() - 17 * k, card.y + 7 * k); };
    Gui::Outline(part({2, 0, 7, 8}), Theme::Stroke, k);
    Gui::Fill(part({0, 5, 11, 8}), Theme::Stroke);
    Gui::Fill(part({5, 8, 1, 3}), Theme::Background);
}

// Zero means that the day has run out and a new calendar is awaited. Otherwise 3725 seconds read
// 01:02:05.
std::string CountdownText(int64_t seconds) {
    if (seconds == 0) return "Gün değişimi doğrulanıyor…";
    return fmt::format("Sonraki gün: {:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

}

/// The panel squeezes its rectangles into a small screen but keeps the size of its texts.
struct DailyLoginRewardsHud::Layout : Arrangement {
    Rect panel;

    // The vertical scale, never above 1 because OnGui caps the panel at its design height. A phone
    // panel of 549 units gives 0.9.
    [[nodiscard]] float Squeeze() const { return panel.height / height; }

    // Width and height shrink independently, so proportions may change on a narrow or low screen.
    [[nodiscard]] Rect Place(Rect design) const {
        const float across = panel.width / DesignWidth;
        return panel.Sub(design.x * across, design.y * Squeeze(), design.width * across, design.height * Squeeze());
    }

    // The second row is shifted by half a card, which centres three cards under four. On a phone
    // the pitch is 254.5, so day index 4 starts at 26 + 127.25 = 153.25. The last card of a full
    // row ends at 1034, leaving the same margin of 26 on the right.
    [[nodiscard]] Rect Card(int day) const {
        const float pitch = 1018.0f / float(daysPerRow);
        const int row = day / daysPerRow;
        const float column = float(day % daysPerRow) + (row > 0 ? 0.5f : 0);
        return Place({26 + pitch * column, 103 + (cardHeight + 10) * float(row), pitch - 10, cardHeight});
    }
};

void DailyLoginRewardsHud::OnGui() {
    if (!open || !Online::GameSession::IsAuthenticated()) return;
    ResponsiveHud::Apply();
    Gui::SetDepth(PanelDepth);

    const Arrangement& arrangement = Engine::IsMobile() ? Phone : Desktop;
    const Rect room = ResponsiveHud::SafeArea().Inset(12);
    const Layout layout{arrangement, Rect::Centered(room.Center(), std::min(DesignWidth, room.width),
                                                    std::min(arrangement.height, room.height))};
    const float shown = Math::SmoothStep(0, 1, float(Clock::PreciseUnscaledTime() - openedAt) / FadeInSeconds);
    Gui::Fill({0, 0, ResponsiveHud::Width(), ResponsiveHud::Height()}, {0, 0.015f, 0.03f, 0.72f * shown});
    // Set after the backdrop, whose alpha already contains the fade and would otherwise be faded
    // twice.
    Gui::SetTint(Colors::White.WithAlpha(shown));

    Theme::Frame(layout.panel, 91 * layout.Squeeze());
    Theme::Title(layout.Place({26, 15, 900, 37}), "Günlük Giriş Ödülleri");
    LocalizedGUI::Label(layout.Place({26, 56, 950, 28}), "Her yeni günde limana uğra, sıradaki ödülünü al.",
                        Subheading);
    if (Theme::Button(layout.Place({980, 17, 52, 34}), "×", false, 20)) Close();

    if (week) {
        for (int day = 0; day < LoginRewardWeek::Days; ++day) DrawDay(layout, day);
        DrawClaim(layout);
    } else {
        LocalizedGUI::Label(layout.Place({80, 160, 900, 90}), fetching ? "Ödüller yükleniyor…" : message, DetailStyle);
        // This only marks the refresh as due. OnFrame sends it, once the account is loaded and no
        // claim is running.
        if (!fetching && Theme::Button(layout.Place({400, 300, 260, 48}), "Yeniden Dene", false, 16)) RefreshAfter(0);
    }
    NoticeLayer::Cover(layout.panel);
    // Comes after the panel's own buttons, so that they see the pointer first.
    Gui::BlockPointer(layout.panel);
}

void DailyLoginRewardsHud::DrawDay(const Layout& layout, int index) {
    const Rect card = layout.Card(index);
    const float k = layout.Squeeze();
    Theme::Plate(card, index == selected, Gui::IsOver(card));
    // Today is outlined in gold, another day that is not ticked gets a padlock, and a ticked day
    // gets neither.
    if (week->IsToday(index))
        Gui::Outline(card, Theme::Gold, 2);
    else if (!week->IsTicked(index))
        DrawPadlock(card, k);
    if (Gui::InvisibleButton(card)) selected = index;

    const Online::LoginRewardView& reward = week->Reward(index);
    // The icon leaves at least 12 units free on each side, so it shrinks on a narrow card.
    const float side = std::min(card.width - 24, layout.iconSide * k);
    LocalizedGUI::Label(card.Sub(4, 5 * k, card.width - 8, 25 * k), week->DayLabel(index), DayStyle);
    Gui::Picture(card.Sub((card.width - side) / 2, 34 * k, side, side),
                 Assets::LoadTexture(LoginRewardWeek::IconPath(reward.icon)), {.fit = PictureFit::Fit});
    Widgets::FittedLabel(card.Sub(5, layout.titleTop * k, card.width - 10, layout.titleHeight * k), reward.title,
                         RewardStyle);
    // Anchored to the bottom edge, while the parts above are placed from the top.
    Widgets::FittedName(card.Sub(5, card.height - 31 * k, card.width - 10, 25 * k),
                        GameLocalization::TranslatePieces(week->Amount(index)), RewardStyle);
}

void DailyLoginRewardsHud::DrawClaim(const Layout& layout) {
    const float top = layout.detailsTop;
    const bool claimable = week->Claimable();
    Gui::Label(layout.Place({28, top, 1004, 68}), week->Details(selected), DetailStyle);

    const Rect note = layout.Place({25, top + 131, 1010, 30});
    // A fresh confirmation takes the place of the note. Any other message goes on a line of its
    // own higher up, so that the countdown stays visible.
    if (IsConfirmationFresh()) {
        LocalizedGUI::Label(note, message, NoteStyle);
    } else {
        LocalizedGUI::Label(
            note, claimable ? "Gün kaçırmak ilerlemeni sıfırlamaz." : CountdownText(week->SecondsLeft()), NoteStyle);
        LocalizedGUI::Label(layout.Place({25, top - 15, 1010, 25}), message, NoteStyle);
    }

    const std::string_view caption = [&] {
        // Tested first, so that a claim under way shows as such whatever the calendar says.
        if (claiming) return "Alınıyor…";
        if (!claimable) return "Bugünkü Ödül Alındı";
        return week->IsToday(selected) ? "Ödülü Al" : "Bugünkü Ödüle Dön";
    }();
    // The guard needs a name: it has to live until the button below has been drawn.
    const GuiEnabledIf idle(claimable && !IsBusy());
    if (!Theme::Button(layout.Place({370, top + 75, 320, 50}), caption, claimable, 18)) return;
    // A claim is sent only with today's card selected. From another day the first press just goes
    // back to the focused one.
    if (week->IsToday(selected))
        Claim();
    else
        selected = week->FocusedDay();
}

}
