/*
 * Lists the timed protections and the two consumables that affect the ship, one row each, with a
 * switch for the consumables. OnGui asks BuildEntries for a fresh list in each pass while the
 * window shows, so countdowns and switches need no state of their own here; an entry carries its
 * texts and, where it can be switched, the action that DrawRow calls. The open flag is shared by
 * the whole class, so the window is open or closed for all instances at once.
 */
#include "ui/panels/BonusStatusHud.h"

#include "combat/MarketSystem.h"
#include "engine/core/Entity.h"
#include "engine/text/Text.h"
#include "online/backend/GameSession.h"
#include "online/backend/ServerClock.h"
#include "online/session/PlayerRespawnController.h"
#include "quests/rules/NewCaptainMedalPolicy.h"
#include "ui/panels/PanelArt.h"
#include "ui/shell/GameLocalization.h"
#include "ui/shell/ModalFrame.h"
#include "ui/shell/Shortcuts.h"
#include "ui/shell/SimplePanelTheme.h"
#include "ui/shell/Widgets.h"

#include <fmt/format.h>

namespace Galeborne::UI {
using Online::GameSession;
using Online::ServerClock;
using Entry = BonusStatusHud::Entry;

namespace {

constexpr float Width = 960;
constexpr float Height = 760;
// Three protections and two consumables at most. The fifth row starts at 92 + 4 × 126 = 596 and
// ends at 708, just above the line at 722.
constexpr size_t MaximumRows = 5;

constexpr Color Gold{0.93f, 0.68f, 0.25f, 1};
constexpr Color Paper{0.89f, 0.85f, 0.75f, 1};
constexpr Color Muted{0.58f, 0.65f, 0.66f, 1};
constexpr Color Ink{0.018f, 0.035f, 0.042f, 1};
constexpr Color Backdrop{0, 0.01f, 0.018f, 1};
constexpr Color Running{0.35f, 0.9f, 0.82f, 1};

constexpr std::string_view PowderIcon = "UI/ConsumableIcons/consumable_barut_box_v2";
constexpr std::string_view CebeIcon = "UI/ConsumableIcons/consumable_cebe_shield_v2";
constexpr std::string_view ShieldIcon = "UI/Icons/icon_defense";

// The words are kept as views, so they must outlive the entry, as literals do; the two texts made
// here are stored as strings. The empty last value leaves Toggle unset, and the row then shows its
// state without a switch.
Entry Timed(std::string_view title, std::string_view source, std::string_view effect, double seconds,
            std::string_view renewal) {
    // Counted from the server clock's present time, then shown in the player's local time.
    const std::string ends = ServerClock::UtcNow().AddSeconds(seconds).ToLocal().Format("dd.MM.yyyy HH:mm:ss");
    return {title, source, effect, BonusStatusHud::FormatRemaining(seconds), ends, renewal, ShieldIcon, true, {}};
}

void AddProtections(std::vector<Entry>& entries, const Online::PlayerRespawnController* respawn) {
    if (GameSession::HasNewCaptainMedal())
        entries.push_back(
            Timed("ACEMİ KORUMASI", "Yeni gemi kaydı", "Oyunculardan hasar alamazsın • oyunculara hasar veremezsin",
                  Quests::NewCaptainMedalPolicy::Remaining(ServerClock::UtcNow(), GameSession::AccountCreatedAtUtc()),
                  "Hesap oluşturulduğunda bir kez başlar • 3 gün sonunda kalıcı olarak biter"));
    // Only the two protections below need the controller; the new captain's one comes from the
    // session and is listed without it.
    if (!respawn) return;
    if (const float seconds = respawn->SpawnProtectionRemaining(); seconds > 0)
        entries.push_back(Timed("YENİDEN DOĞUŞ KALKANI", "Yeniden doğuş", "Hasar alınamaz", seconds,
                                "Yeniden doğuşta 15 sn başlar • saldırınca sona erer"));
    if (const float seconds = respawn->BattlePointProtectionRemaining(); seconds > 0)
        entries.push_back(Timed("SAVAŞ PUANI KORUMASI", "Yeniden doğuş", "Savaş puanı kaybını önler", seconds,
                                "Yeniden doğuşta 90 sn başlar • saldırınca sona erer"));
}

void AddConsumables(std::vector<Entry>& entries, Handle<Combat::MarketSystem> market) {
    constexpr std::string_view Source = "Tüketilebilir envanteri";
    constexpr const char* Untimed = "Süreli değil";
    // Filled by position, so the values must keep the order of Entry's fields.
    entries.push_back({"BARUT",
                       Source,
                       "Top hasarı +%10",
                       Text::Amount(market->Gunpowder()) + " atış",
                       Untimed,
                       "Her salvoda 1 adet tüketilir • Marketten veya ödülden yenilenir",
                       PowderIcon,
                       market->GunpowderActive(),
                       {}});
    // The switch exists only while there is stock. The handle is copied into the action, which
    // therefore does not depend on this function's parameter.
    if (market->Gunpowder() > 0) entries.back().Toggle = [market] { market->ToggleGunpowder(); };

    entries.push_back({"CEBE",
                       Source,
                       "Gelen hasarın %10'unu absorbe eder",
                       Text::Amount(market->Cebe()) + " darbe",
                       Untimed,
                       "Her darbede 1 adet tüketilir • Marketten veya ödülden yenilenir",
                       CebeIcon,
                       market->CebeActive(),
                       {}});
    if (market->Cebe() > 0) entries.back().Toggle = [market] { market->ToggleCebe(); };
}

void DrawRow(Rect row, const Entry& entry) {
    const Color accent = entry.Active ? Gold : Muted;
    PanelArt::Surface(row, PanelArt::Row, entry.Active ? Gold : Color{0.35f, 0.38f, 0.37f, 1},
                      {0.035f, 0.05f, 0.052f, 1});
    Widgets::Panel(row.Sub(18, 16, 78, 78), {0.01f, 0.02f, 0.022f, 0.9f}, accent);
    PanelArt::Icon(row.Sub(25, 23, 64, 64), entry.Icon, entry.Icon == ShieldIcon ? CebeIcon : "");

    Theme::Text(row.Sub(112, 9, 345, 27), entry.Title, 17, true, accent);
    Theme::Text(row.Sub(112, 35, 430, 23), entry.Effect, 13, false, Paper);
    Theme::Text(row.Sub(112, 60, 430, 20), "Kaynak: " + GameLocalization::Translate(entry.Source), 11, false, Muted);
    Theme::Text(row.Sub(112, 80, 600, 20), entry.Renewal, 11, false, Muted);
    Theme::Text(row.Sub(600, 14, 180, 24), entry.Remaining, 15, true, entry.Active ? Running : Muted, Align::Right);
    Theme::Text(row.Sub(525, 42, 255, 22), entry.Ends, 11, false, Muted, Align::Right);

    const Rect state = row.Sub(795, 31, 90, 46);
    // No action means no switch: the state is only written, and the button below is never reached
    // with an empty Toggle, whose call would throw.
    if (!entry.CanToggle())
        return Theme::Text(state, entry.Active ? "AKTİF" : "PASİF", 12, true, accent, Align::Center);
    Widgets::Panel(state, entry.Active ? Color{0.35f, 0.16f, 0.04f, 1} : Color{0.12f, 0.18f, 0.18f, 1}, Gold);
    // "KAPAT" is also what closes a window, and no other language has one word for both.
    const std::string_view turnOff = GameLocalization::Current() == "tr" ? "KAPAT" : "KAPALI";
    Theme::Text(state, entry.Active ? turnOff : "AÇ", 13, true, Gold, Align::Center);
    // The row is already painted, so the new state shows when the entries are next built.
    if (Gui::InvisibleButton(state)) entry.Toggle();
}

}

void BonusStatusHud::Open() {
    ModalPanelCoordinator::CloseOthers(Owner(), this);
    open = true;
    // Nothing here waits for this, so the window may paint first with the clock as it stands.
    ServerClock::SynchronizeAsync();
}

void BonusStatusHud::Close() {
    open = false;
}

std::vector<Entry> BonusStatusHud::BuildEntries() const {
    std::vector<Entry> entries;
    AddProtections(entries, Owner().Get<Online::PlayerRespawnController>());
    // AddConsumables uses the market without a test, so this check has to stay.
    if (auto* market = Owner().Get<Combat::MarketSystem>()) AddConsumables(entries, market);
    return entries;
}

std::string BonusStatusHud::FormatRemaining(double seconds) {
    // Rounded up so that the last part of a second still counts, and never below zero. 93,784.2
    // seconds become 93,785, which reads 1g 02:03:05; under a day the day part is left out.
    const int whole = std::max(0, Math::CeilToInt(seconds));
    const int days = whole / 86'400;
    const std::string time = fmt::format("{:02}:{:02}:{:02}", whole / 3600 % 24, whole / 60 % 60, whole % 60);
    return days > 0 ? fmt::format("{}g {}", days, time) : time;
}

void BonusStatusHud::OnFrame() {
    // The key is asked for only while the window is open, so a closed one cannot take it from
    // another.
    if (open && Shortcuts::TakeWindowEscape()) Close();
}

void BonusStatusHud::OnGui() {
    // Being signed out hides the window but leaves the flag set, so it shows again after a sign-in
    // unless it was closed meanwhile.
    if (!open || !GameSession::IsAuthenticated()) return;
    const ModalFrame frame(Width, Height, {.dim = 0.72f, .dimColor = Backdrop});
    PanelArt::Surface(frame.Area(), PanelArt::Shell, Gold, Ink);
    PanelArt::Surface({16, 16, 928, 58}, PanelArt::Header, Gold, {0.03f, 0.055f, 0.06f, 1});
    Theme::Text({38, 24, 430, 40}, "AKTİF ETKİLER VE BONUSLAR", 22, true, Gold);
    Theme::Text({535, 24, 345, 40}, ServerClock::Status(), 12, false, Muted, Align::Right);
    if (PanelArt::CloseButton(Gold)) return Close();

    const std::vector<Entry> entries = BuildEntries();
    for (size_t i = 0; i < std::min(entries.size(), MaximumRows); ++i)
        DrawRow({28, 92 + 126 * i, 904, 112}, entries[i]);
    if (entries.empty())
        Theme::Text({70, 260, 820, 80}, "Aktif bonus veya destek bulunmuyor.", 18, true, Paper, Align::Center);

    Gui::Fill({28, 722, 904, 1}, {0.35f, 0.27f, 0.13f, 1});
    Theme::Text({36, 727, 888, 24},
                "Süreli etkiler sunucu saatine; Barut ve Cebe kalan kullanım sayısına göre gösterilir.", 12, false,
                Muted, Align::Center);
}

}
