/*
 * Gathers a captain's figures from the session and the ship's components into a plain Data value,
 * then draws the profile card from that value alone. Read starts from the defaults in Data and
 * overwrites what it can find, so a missing component never stops the card from being drawn. Draw
 * reports a press on settings or close as an Action and leaves it to the caller to act on it. The
 * rectangles are in the card's own 1080 by 780 units, so the caller has to set up the scaling
 * first.
 */
#include "ui/panels/CaptainProfilePanel.h"

#include "combat/CannonBatterySystem.h"
#include "combat/Damageable.h"
#include "combat/PlayerProgression.h"
#include "combat/ShipInventory.h"
#include "engine/core/Entity.h"
#include "engine/graphics/Assets.h"
#include "engine/input/Input.h"
#include "engine/text/Text.h"
#include "online/backend/GameSession.h"
#include "online/session/PvPRankingSystem.h"
#include "quests/QuestManager.h"
#include "social/FleetSession.h"
#include "ui/shell/LocalizedGUI.h"
#include "ui/shell/NavigationGlyphs.h"
#include "ui/shell/PlayerCareerStats.h"
#include "ui/shell/RankBadgeCatalog.h"
#include "ui/shell/SimplePanelTheme.h"
#include "world/PlayerShipDesignController.h"

namespace Galeborne::UI {

using Data = CaptainProfilePanel::Data;
using Online::GameSession;
using Social::FleetSession;

namespace {

// Has to stay the same text as the "—" defaults in Data, because DrawIdentity compares the account
// number with it to decide whether there is anything to copy.
constexpr const char* Unknown = "—";

// Shows the dash instead of a misleading 0 when the ship has no career component. The caller has
// formatted the text by then, so the figures must be valid to format even when they are not
// available.
std::string Career(const Data& data, std::string text) {
    return data.CareerAvailable ? std::move(text) : Unknown;
}

struct Tile {
    std::string_view label;
    CaptainNavigation icon;
    std::string (*value)(const Data&);
};

using enum CaptainNavigation;
// The position in this table is the index that StatRect, Value and DrawTile share, so moving an
// entry moves its tile. Lambdas without captures convert to plain function pointers, which lets
// the table be constexpr. The captions with a star are the ones whose value goes through Career,
// and they match the footnote at the bottom of the card.
constexpr std::array<Tile, 12> Tiles = {{
    {"SEVİYE", Rankings, [](const Data& d) { return std::to_string(d.Level); }},
    {"TOPLAM SAVAŞ PUANI", Rankings, [](const Data& d) { return Text::Amount(d.BattlePoints); }},
    {"BATIRILAN OYUNCU *", Ship, [](const Data& d) { return Career(d, Text::Amount(d.PlayersSunk)); }},
    {"BATIRILAN NPC *", Ship, [](const Data& d) { return Career(d, Text::Amount(d.NpcsSunk)); }},
    {"TOPLAM HASAR *", BonusMaps, [](const Data& d) { return Career(d, Text::Amount(d.Damage)); }},
    {"SEZON SAVAŞ PUANI", Rankings, [](const Data& d) { return Text::Amount(d.SeasonPoints); }},
    {"GÖREV AŞAMASI", CaptainNavigation::Quests, [](const Data& d) { return Text::Amount(d.QuestStage); }},
    {"OYUNDA GEÇEN SÜRE *", Events,
     [](const Data& d) { return Career(d, CaptainProfilePanel::Duration(d.PlayedSeconds)); }},
    {"GÖVDE DAYANIKLILIĞI", Ship, [](const Data& d) { return Text::Amount(d.MaximumHealth); }},
    {"DONATILAN TOPLAR", Market, [](const Data& d) { return fmt::format("{} / {}", d.Cannons, d.CannonCapacity); }},
    {"KARGO KAPASİTESİ", Wealth, [](const Data& d) { return fmt::format("{} / {}", d.Cargo, d.CargoCapacity); }},
    {"KORSANLIK TARİHİ", Events, [](const Data& d) { return d.Created; }},
}};
constexpr int TilesPerRow = 4;
constexpr int MedalCount = 7;
// Seven medals of three levels cover levels 1 to 21; a change here shifts the range of every medal
// after the first.
constexpr int LevelsPerMedal = 3;

constexpr Color LockedAccent{0.3f, 0.34f, 0.35f};
constexpr Color LockedBadge{0.45f, 0.45f, 0.45f, 0.55f};
constexpr Rect Portrait{840, 96, 216, 184};
constexpr Rect MedalStrip{24, 306, 1032, 150};

// Each field is replaced only when the session has a real value: a nickname that is not empty, a
// fleet, a positive account number, a creation time other than the default one. The date is turned
// into local time before formatting, so it can differ by a day from the UTC date.
void ReadAccount(Data& data) {
    if (!GameSession::Nickname().empty()) data.Nickname = GameSession::Nickname();
    if (FleetSession::HasFleet())
        data.Fleet = fmt::format("[{}] {}", FleetSession::LocalTag(), FleetSession::State()->name);
    if (GameSession::PublicAccountId() > 0) data.AccountId = std::to_string(GameSession::PublicAccountId());
    if (const DateTime created = GameSession::AccountCreatedAtUtc(); created != DateTime{})
        data.Created = created.ToLocal().Format("dd.MM.yyyy");
}

void ReadCareer(const Entity& ship, Data& data) {
    if (const auto* progression = ship.Get<Combat::PlayerProgression>()) {
        data.Level = progression->Level();
        data.TotalXp = progression->TotalExperience();
    }
    if (const auto* ranking = ship.Get<Online::PvPRankingSystem>()) {
        data.BattlePoints = ranking->PermanentPoints();
        data.SeasonPoints = ranking->SeasonPoints();
    }
    if (const auto* career = ship.Get<PlayerCareerStats>()) {
        // Set by the presence of the component and not by its figures, so a new captain with
        // nothing sunk sees 0 and not a dash.
        data.CareerAvailable = true;
        data.Damage = career->TotalDamage();
        data.PlayersSunk = career->PlayersSunk();
        data.NpcsSunk = career->NpcsSunk();
        data.PlayedSeconds = career->PlayedSeconds();
    }
    // A negative quest index is shown as stage 0.
    if (const auto* quests = ship.Get<Galeborne::Quests::QuestManager>())
        data.QuestStage = std::max(quests->QuestIndex(), 0);
}

void ReadVessel(const Entity& ship, Data& data) {
    const auto* designs = ship.Get<World::PlayerShipDesignController>();
    // Both steps can fail: the ship may have no design controller, and the catalogue may not know
    // the id. In either case DesignId stays empty and the default name remains.
    if (const auto* design = designs ? World::ShipDesignCatalog::TryGet(designs->CurrentDesignId()) : nullptr) {
        data.DesignId = design->Id;
        data.DesignName = design->DisplayName;
    }
    if (const auto* battery = ship.Get<Combat::CannonBatterySystem>()) {
        data.Cannons = battery->EquippedCount();
        data.CannonCapacity = battery->Capacity();
    }
    if (const auto* hold = ship.Get<Combat::ShipInventory>()) {
        data.Cargo = hold->Used();
        data.CargoCapacity = hold->Capacity();
    }
    if (const auto* health = ship.Get<Combat::Damageable>()) data.MaximumHealth = health->MaximumHealth();
}

// Values such as names and numbers go through here with the last flag set, while captions call
// Theme::Text without it.
void RawText(const Rect& rect, std::string_view text, int size, bool bold = false, Align align = Align::Left) {
    Theme::Text(rect, text, size, bold, std::nullopt, align, true);
}

void Row(float y, std::string_view caption, std::string_view value, float valueWidth) {
    Theme::Plate({24, y, 800, 40});
    Theme::Text({40, y, 194, 40}, caption, 15, true, Theme::Gold);
    RawText({244, y, valueWidth, 40}, value, 16);
}

void DrawIdentity(const Data& data) {
    // On a phone the copy button widens for its caption, into the room of the number.
    const float copyWidth = std::max(66.0f, LocalizedGUI::LeastWidth("KOPYALA", Theme::ButtonStyle(10)));
    Row(96, "Kullanıcı Adı", data.Nickname, 488);
    Row(144, "Filo", data.Fleet, 560);
    Row(192, "Toplam Tecrübe", Text::Amount(data.TotalXp), 560);
    // The value starts at 244 and ends at 798 - copyWidth, which leaves 12 units before the button
    // at 810 - copyWidth. With the smallest width of 66 the number ends at 732 and the button
    // starts at 744.
    Row(240, "Kimlik No", data.AccountId, 554 - copyWidth);
    if (data.AccountId != Unknown && Theme::Button({810 - copyWidth, 247, copyWidth, 26}, "KOPYALA", false, 10))
        Input::SetClipboard(data.AccountId);
}

void DrawPortrait(const Data& data) {
    Theme::Plate(Portrait);
    Theme::Outline(Portrait, Theme::Gold);
    const auto* design = World::ShipDesignCatalog::TryGet(data.DesignId);
    // Falls back to the ship glyph both when the design is unknown and when its texture does not
    // load.
    if (const TexturePtr picture = design ? Assets::LoadTexture(design->IconPath) : nullptr)
        Gui::Picture(Portrait.Sub(20, 9, 176, 126), picture, {.fit = PictureFit::Fit});
    else
        NavigationGlyphs::Draw(Portrait.Sub(61, 20, 94, 94), Ship, Theme::Gold);
    Gui::Label(Portrait.Sub(10, 139, 196, 24), data.Nickname, Gui::Legible(Theme::LabelStyle(15, true, Align::Center)));
    Theme::Text(Portrait.Sub(10, 162, 196, 18), data.DesignName, 11, false, Theme::Muted, Align::Center);
}

// The badge lights up at the first level of its range, while the three pips count the levels
// inside it. For index 1 the range is 4 – 6, so a captain of level 5 sees the badge in full
// colour, two gold pips and one dim.
void DrawMedal(int index, int level) {
    const Rect medal = CaptainProfilePanel::MedalRect(index);
    const int firstLevel = LevelsPerMedal * index + 1;
    const bool reached = level >= firstLevel;
    Gui::Picture(medal.Sub(39, 0, 50, 50), RankBadgeCatalog::TextureForLevel(firstLevel),
                 {.tint = reached ? Colors::White : LockedBadge, .fit = PictureFit::Fit});
    for (int pip = 0; pip < LevelsPerMedal; ++pip)
        Theme::Fill(medal.Sub(42 + 16 * static_cast<float>(pip), 53, 12, 3),
                    level >= firstLevel + pip ? Theme::Gold : Theme::Stroke);
    Theme::Text(medal.Sub(0, 61, medal.width, 23), fmt::format("{} – {}", firstLevel, firstLevel + LevelsPerMedal - 1),
                12, true, reached ? Theme::Gold : LockedAccent, Align::Center);
    // All medals write their rank name to the same line at the foot of the strip. That works
    // because they are 128 wide at steps of 144, so the pointer is over one at most.
    if (Gui::IsOver(medal))
        Theme::Text({40, 442, 990, 14}, RankBadgeCatalog::RankName(firstLevel), 10, false, Theme::Muted);
}

void DrawMedals(int level) {
    Theme::Plate(MedalStrip);
    Theme::Text(MedalStrip.Sub(16, 10, 510, 26), "MADALYALAR  /  SEVİYE NİŞANLARI", 14, true, Theme::Gold);
    Theme::Text(MedalStrip.Sub(546, 10, 465, 26), "Ulaşılan dereceler altın, kilitli olanlar soluk görünür.", 12, false,
                Theme::Muted, Align::Right);
    for (int index = 0; index < MedalCount; ++index) DrawMedal(index, level);
}

void DrawTile(const Data& data, int index) {
    const Rect tile = CaptainProfilePanel::StatRect(index);
    Theme::Plate(tile);
    Theme::Fill(tile.Sub(10, 13, 44, 44), Theme::Background);
    NavigationGlyphs::Draw(tile.Sub(18, 21, 28, 28), Tiles[index].icon, Theme::Gold);
    // On a phone a caption too wide for one line at the touch size takes two, and the figure moves down.
    constexpr GuiStyle Caption = Theme::LabelStyle(11, true).Colored(Theme::Gold);
    const bool twoLines = LocalizedGUI::LeastWidth(Tiles[index].label, Caption) > 172;
    LocalizedGUI::Label(tile.Sub(66, twoLines ? 4 : 9, 172, twoLines ? 40 : 22), Tiles[index].label,
                        Caption.Wrapped(twoLines));
    RawText(twoLines ? tile.Sub(66, 44, 172, 24) : tile.Sub(66, 33, 172, 27), CaptainProfilePanel::Value(data, index),
            18);
}

}

// The arguments are the space available; the card's design size is added here.
Rect CaptainProfilePanel::Fit(float width, float height) {
    return Theme::Fit(width, height, Width, Height);
}

// The three readers fill separate fields, so their order does not matter.
Data CaptainProfilePanel::Read(Entity& ship) {
    Data data;
    ReadAccount(data);
    ReadCareer(ship, data);
    ReadVessel(ship, data);
    return data;
}

CaptainProfilePanel::Action CaptainProfilePanel::Draw(const Data& data) {
    Theme::Frame({0, 0, Width, Height}, 73);
    Theme::Text({24, 18, 390, 38}, "KAPTAN PROFİLİ", 26, true);
    // The result is dropped on purpose of the layout: this is the tab of the page already shown,
    // so a press on it changes nothing.
    Theme::Button({738, 20, 114, 36}, "PROFİL", true, 15);
    // Returning here skips the rest of the card for this GUI pass only; the same holds for the
    // close button.
    if (Theme::Button({860, 20, 132, 36}, "AYARLAR", false, 15)) return Action::Settings;
    if (Theme::Button({1008, 16, 48, 44}, "×", false, 26)) return Action::Close;

    DrawIdentity(data);
    DrawPortrait(data);
    DrawMedals(data.Level);
    for (int index = 0; index < std::ssize(Tiles); ++index) DrawTile(data, index);
    Theme::Text({24, 732, 1032, 22}, "* Hasar, batırma ve süre sayaçları bu cihazdaki kayıtları gösterir.", 12, false,
                Theme::Muted);
    return Action::None;
}

// Fills rows of four from the left. Index 5 is in row 1, column 1, which gives x 284 and y 558.
Rect CaptainProfilePanel::StatRect(int index) {
    const int row = index / TilesPerRow;
    return {24 + 260 * (index % TilesPerRow), 476 + 82 * row, 248, 70};
}

Rect CaptainProfilePanel::MedalRect(int index) {
    return {38 + 144 * index, 352, 128, 92};
}

// The checked access throws std::out_of_range for an index outside the table, a negative one
// included.
std::string CaptainProfilePanel::Value(const Data& data, int index) {
    return Tiles.at(index).value(data);
}

std::string CaptainProfilePanel::Duration(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) return Unknown;
    constexpr int64_t LongestSeconds = INT64_MAX / DateTime::TicksPerSecond;
    // The limit is applied before the cast, since converting a double that does not fit into
    // int64_t is undefined behaviour. The cast drops fractions: 3725.9 becomes 3725 and is shown
    // as 01:02:05, while 360000 gives 100:00:00.
    const auto whole = static_cast<int64_t>(std::min(seconds, static_cast<double>(LongestSeconds)));
    return fmt::format("{:02}:{:02}:{:02}", whole / 3600, whole / 60 % 60, whole % 60);
}

}
