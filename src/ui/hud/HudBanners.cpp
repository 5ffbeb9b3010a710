/*
 * Draws the notices that float over the battle: the admiral line, the network combat message, the
 * slow and burn badges and the last salvo's result. Each method reads its state afresh from a
 * component or manager and draws nothing when there is nothing to tell. They keep no state between
 * calls except two badge textures, and the caller decides which of them to call.
 */
#include "ui/hud/HudBanners.h"

#include "combat/CombatStatusEffects.h"
#include "combat/ShipCombatController.h"
#include "engine/core/Entity.h"
#include "engine/text/Text.h"
#include "online/avatar/NetworkPlayerAvatar.h"
#include "online/session/MultiplayerSnapshotController.h"
#include "ui/hud/HudDrawing.h"
#include "ui/hud/HudStyle.h"
#include "ui/shell/LocalizedGUI.h"
#include "ui/shell/ResponsiveHud.h"
#include "ui/shell/SimplePanelTheme.h"
#include "ui/shell/Widgets.h"
#include "world/ClickToMoveShip.h"
#include "world/NpcWorldManager.h"

#include <fmt/format.h>

namespace Galeborne::UI {
namespace {

using Online::NetworkPlayerAvatar;
using World::NpcWorldManager;

constexpr float AdmiralLineY = 94;
constexpr float StripHeight = 27;
constexpr Vec2 BadgeSize{148, 28};
constexpr float BadgeGap = 7;

// An announcement from the source wins. Otherwise a text is made from the state, with the count
// held at zero or above, so -1 reads as 0 pirates left. The string is taken by value because it
// may be replaced here.
void DrawAdmiralLine(std::string announcement, bool active, int piratesRemaining) {
    if (announcement.empty())
        announcement =
            active ? "ADMİRAL DENİZDE" : fmt::format("ADMİRAL  •  {} KORSAN KALDI", std::max(piratesRemaining, 0));
    const Rect line{ResponsiveHud::Width() / 2 - 170, AdmiralLineY, 340, StripHeight};
    HudDrawing::DrawThemedPanel(line, active);
    LocalizedGUI::Label(line, announcement, HudStyle::Centered);
}

}

void HudBanners::DrawWorldBossAnnouncement(float width, float y) {
    const auto* avatar = NetworkPlayerAvatar::Local();
    const std::string announcement = avatar ? avatar->AdmiralAnnouncement() : "";
    if (announcement.empty()) return;
    // The strip takes 42% of the width up to a limit: 336 units on a width of 800, but 355 on
    // 1920.
    const float stripWidth = std::min(0.42f * width, 355.f);
    const Rect strip{(width - stripWidth) / 2, y, stripWidth, StripHeight};
    Theme::Frame(strip);
    Widgets::FittedLabel(strip.Inset(4, 0), announcement, Theme::LabelStyle(13, true, Align::Center));
}

// With the admiral system on, the local network avatar is asked first and the NPC manager serves
// only when there is no such avatar. With neither, nothing is drawn. With the system off, just a
// ready announcement is shown.
void HudBanners::DrawAdmiralStatus() {
    if (!NpcWorldManager::AdmiralSystemEnabled())
        DrawWorldBossAnnouncement(ResponsiveHud::Width(), AdmiralLineY);
    else if (const auto* avatar = NetworkPlayerAvatar::Local())
        DrawAdmiralLine(avatar->AdmiralAnnouncement(), avatar->AdmiralActive(), avatar->AdmiralPiratesRemaining());
    else if (const auto* fleet = NpcWorldManager::Instance())
        DrawAdmiralLine(fleet->Announcement(), fleet->AdmiralActive(), fleet->PiratesUntilAdmiral());
}

void HudBanners::DrawNetworkCombatStatus(const Entity& ship) {
    const auto* snapshots = ship.Get<Online::MultiplayerSnapshotController>();
    if (!snapshots || snapshots->LastCombatMessage().empty()) return;
    const bool fighting = snapshots->IsInPvpCombat();
    // The taller panel makes room for the escape countdown, whose label ends at 45 of its 48
    // units.
    const Rect panel{ResponsiveHud::Width() / 2 - 210, 72, 420, fighting ? 48 : 30};
    HudDrawing::DrawThemedPanel(panel, fighting);
    LocalizedGUI::Label(panel.Sub(0, 0, panel.width, 28), snapshots->LastCombatMessage(), HudStyle::Centered);
    if (fighting)
        LocalizedGUI::Label(
            panel.Sub(0, 25, panel.width, 20),
            fmt::format("PvP SAVAŞI  •  Kaçış: {} sn", Math::CeilToInt(snapshots->PvpCombatRemaining())),
            HudStyle::Compact.Aligned(Align::Top).Padded(0));
}

// Returns whether a badge was drawn, so that the caller can tell if the row at `y` is taken.
bool HudBanners::DrawStatusBadges(const Entity& ship, float y) {
    const auto* helm = ship.Get<World::ClickToMoveShip>();
    const auto* effects = ship.Get<Combat::CombatStatusEffects>();
    // Each flag implies that its component exists, which is why the pointers are used below
    // without another check.
    const bool slowed = helm && helm->IsSlowed();
    const bool burning = effects && effects->IsBurning();
    if (!slowed && !burning) return false;

    // The row is centred as a whole: two badges take 2 * 148 + 7 = 303 units, so on a width of
    // 1000 they start at 348.5 and 503.5. A lone burn badge takes the first place.
    const float width = slowed && burning ? 2 * BadgeSize.x + BadgeGap : BadgeSize.x;
    Rect badge(Vec2((ResponsiveHud::Width() - width) / 2, y), BadgeSize);
    if (slowed) {
        // Made when the first slow badge is drawn and then reused, rather than building a texture
        // at every draw. The fire gradient below works the same way.
        static const TexturePtr ice =
            HudDrawing::Gradient({0.05f, 0.55f, 0.9f, 0.98f}, {0.015f, 0.16f, 0.3f, 0.98f}, 18);
        HudDrawing::DrawStatusBadge(badge, ice,
                                    fmt::format("YAVAŞLADI  {} sn", Text::Number(helm->SlowRemaining(), "0.0")));
        badge.x += BadgeSize.x + BadgeGap;
    }
    if (burning) {
        static const TexturePtr fire =
            HudDrawing::Gradient({1, 0.28f, 0.03f, 0.98f}, {0.35f, 0.035f, 0.01f, 0.98f}, 18);
        HudDrawing::DrawStatusBadge(badge, fire,
                                    fmt::format("YANIYOR  {} sn", Text::Number(effects->BurnRemaining(), "0.0")));
    }
    return true;
}

void HudBanners::DrawSalvoResult(const Entity& ship, const Rect& strip) {
    const auto* combat = ship.Get<Combat::ShipCombatController>();
    const std::string_view salvo = combat ? combat->ShownSalvoResult() : "";
    // The strip takes no input, so passes other than painting are skipped.
    if (salvo.empty() || !Gui::IsPainting()) return;
    Theme::Frame(strip);
    Widgets::FittedLabel(strip.Inset(6, 0), salvo, Theme::LabelStyle(13, true, Align::Center));
}

}
