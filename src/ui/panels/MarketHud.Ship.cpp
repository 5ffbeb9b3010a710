/*
 * Draws the market rows for ship designs, upgrades and cannons, and passes presses on to the
 * components that carry them out. Levels, counts and prices are read again on every pass, so a row
 * follows the state of the ship. The cannon rows depend on a mode that DrawCannonCapacity toggles:
 * they either sell and fit cannons or offer them for discarding. Discarding takes two steps, as a
 * row only records the type, amount and name, and DrawDiscardConfirmation makes the actual call.
 */
#include "ui/panels/MarketHud.h"

#include "combat/CannonBatterySystem.h"
#include "combat/MarketSystem.h"
#include "combat/PlayerProgression.h"
#include "combat/ShipUpgradeSystem.h"
#include "combat/rules/MarketBalanceRules.h"
#include "combat/rules/ShipUpgradeRules.h"
#include "engine/core/Entity.h"
#include "engine/text/Text.h"
#include "quests/QuestManager.h"
#include "ui/panels/MarketLayout.h"
#include "ui/shell/GameLocalization.h"
#include "ui/shell/LocalizedGUI.h"
#include "world/PlayerShipDesignController.h"
#include "world/rules/ShipDesignCatalog.h"

#include <fmt/format.h>

namespace Galeborne::UI {
using namespace Combat;
using namespace World;

namespace {

// The most cannons of one type that a single discard may cover.
constexpr int MostDiscarded = 100;

struct ExpansionOffer {
    ShipUpgradeType type;
    std::string_view icon;
};

constexpr ExpansionOffer ExpansionOffers[] = {{ShipUpgradeType::Sail, "UI/ExpansionIcons/expansion_sail_v1"},
                                              {ShipUpgradeType::Cannon, "UI/ExpansionIcons/expansion_deck_v1"},
                                              {ShipUpgradeType::Hull, "UI/ExpansionIcons/expansion_hull_v1"}};

struct CannonOffer {
    CannonType type;
    std::string_view name;
    std::string_view role;
    std::string_view icon;
};

constexpr CannonOffer CannonOffers[] = {
    {CannonType::Pruva, "PRUVA TOPU", "Başlangıç • Ekonomik", "UI/CannonIcons/cannon_pruva_v1"},
    {CannonType::Yagmaci, "YAĞMACI TOPU", "Orta seviye • Dengeli", "UI/CannonIcons/cannon_yagmaci_v1"},
    {CannonType::KalyonKiran, "KALYON KIRAN", "Üst seviye • Ağır hasar", "UI/CannonIcons/cannon_kalyon_kiran_v1"}};

// Chapter comes before experience: a design with RequiredChapter 2 names that chapter even if it
// has an experience threshold as well.
std::string Requirement(const ShipDesignDefinition& design) {
    if (design.RequiredChapter > 0) return fmt::format("KİLİTLİ • {}. SEVİYE HİKÂYE FİNALİ", design.RequiredChapter);
    return fmt::format("KİLİTLİ • {} TOPLAM XP", Text::Amount(design.RequiredTotalExperience));
}

std::string CannonFigures(const CannonOffer& offer, const CannonBatterySystem& battery) {
    return fmt::format("{} • {} hasar • %{} isabet • {} sn", GameLocalization::Translate(offer.role),
                       Text::Number(battery.UnitDamage(offer.type), "0"),
                       Text::Number(battery.UnitAccuracy(offer.type) * 100, "0"),
                       Text::Number(battery.UnitReload(offer.type), "0.00"));
}

/// A component's last result, or a hint while it has nothing to report.
template <class System>
void DrawStatusLine(const System& system, std::string_view hint) {
    const std::string_view message = system.LastMessage();
    // Compares the message text, so any System used here has to offer LastMessage, IdleMessage and
    // RestoredMessage. Other messages take the place of the hint.
    const bool idle = message == System::IdleMessage || message == System::RestoredMessage;
    LocalizedGUI::Label(MarketLayout::CannonStatus, idle ? hint : message, MarketStyle::Centred);
}

}

// The index is a position in the design catalogue and has to be within it. A missing progression
// or quest component counts as 0, so only designs that ask for nothing more are open then.
void MarketHud::DrawDesignRow(Rect row, int index) {
    const ShipDesignDefinition& design = ShipDesignCatalog::All()[size_t(index)];
    const PlayerProgression* progression = Market().Progression();
    const auto* quests = Owner().Get<Quests::QuestManager>();
    const bool unlocked = ShipDesignCatalog::IsUnlocked(design, progression ? progression->TotalExperience() : 0,
                                                        quests ? quests->ConfirmedStoryQuestIndex() : 0);

    // This row has more room than one with a quantity field.
    DrawSupplyCard(row, {design.IconPath, "UI/Icons/icon_recenter", "", ""});
    LocalizedGUI::Label(row.Sub(135, 12, 370, 24), design.DisplayName, MarketStyle::CardTitle);
    LocalizedGUI::Label(row.Sub(135, 40, 455, 42), design.Description, MarketStyle::Label);
    LocalizedGUI::Label(row.Sub(135, 91, 420, 22),
                        unlocked ? fmt::format("ELİT TASARIM {:02}  •  AÇIK", index + 1) : Requirement(design),
                        MarketStyle::Label.Wrapped(false));
    const std::string_view lock = design.RequiredChapter > 0 ? "HİKÂYE GEREKLİ" : "XP GEREKLİ";
    LocalizedGUI::Label(row.Sub(620, 37, 120, 52), unlocked ? "KOZMETİK" : lock, MarketStyle::Centred);

    auto& designs = Owner().Ensure<PlayerShipDesignController>();
    // The design in use reads ETKİN whatever its lock state. The button itself depends on the lock
    // alone.
    const std::string_view caption = designs.CurrentDesignId() == design.Id ? "ETKİN" : unlocked ? "SEÇ" : "KİLİTLİ";
    // Acts until the end of its scope, so it stands after the labels and affects just the button
    // below.
    const GuiEnabledIf available(unlocked);
    if (controls.AnimatedButton(MarketLayout::In(row, MarketLayout::Buy), caption, MarketStyle::ActionSize,
                                MarketStyle::ChooseFill))
        designs.Apply(design);
}

void MarketHud::DrawDevelopmentStatus() const {
    const auto& upgrades = Owner().Ensure<ShipUpgradeSystem>();
    const PlayerProgression* progression = Market().Progression();
    // Without a progression component the captain is treated as a beginner.
    const bool beginner = !progression || ShipDevelopmentScore::IsBeginner(progression->Level());
    Theme::Plate(MarketLayout::CannonCapacityPanel);
    LocalizedGUI::Label({40, 198, 420, 32}, "TERSANE PUANI   " + Text::Amount(upgrades.DevelopmentPoints()),
                        MarketStyle::CardTitle.Aligned(Align::Left));
    LocalizedGUI::Label({470, 198, 424, 32}, beginner ? "BAŞLANGIÇ LİGİ • SV.1–5" : "AÇIK DENİZ LİGİ • SV.6–9",
                        MarketStyle::Centred);
    DrawStatusLine(upgrades, "Gövde +100 • Güverte +150 • Yelken +50 puan / kademe");
}

// Two limits apply: the highest tier there is, and the highest level allowed to this ship for now.
// Below the highest tier, a ship at level 2 with 2 allowed sees "SV. 3 GEREKLİ" on a disabled
// button.
void MarketHud::DrawExpansionRow(Rect row, int index) {
    const auto [type, icon] = ExpansionOffers[index];
    auto& upgrades = Owner().Ensure<ShipUpgradeSystem>();
    const int level = upgrades.GetLevel(type);
    const bool full = level >= ShipUpgradeRules::MaximumTier;
    const bool allowed = level < upgrades.MaximumAllowedLevel();

    DrawShipCard(row, {icon, "", "", ""});
    Gui::Label(row.Sub(122, 18, 394, 24),
               fmt::format("{}  {}/{}", GameLocalization::Translate(ShipUpgradeSystem::DisplayName(type)), level,
                           ShipUpgradeRules::MaximumTier),
               Gui::Legible(MarketStyle::CardTitle));
    LocalizedGUI::Label(row.Sub(122, 48, 394, 42), upgrades.UpgradePreview(type), MarketStyle::Label);
    // At the highest tier there is no next step, so its cost is not asked for.
    if (full)
        DrawPriceNote(row, "MAX");
    else
        DrawPrice(row, upgrades.NextPearlCost(type), true);

    const std::string caption = full ? "MAKSİMUM" : allowed ? "SATIN AL" : fmt::format("SV. {} GEREKLİ", level + 1);
    const GuiEnabledIf canRise(allowed && !full);
    if (controls.AnimatedButton(MarketLayout::In(row, MarketLayout::Buy), caption, MarketStyle::ActionSize))
        upgrades.Upgrade(type);
}

void MarketHud::DrawCannonCapacity() {
    const auto* battery = Owner().Get<CannonBatterySystem>();
    // On a phone the toggle widens for its caption and some air, and the bar makes way for it.
    constexpr Rect Toggle = MarketLayout::CannonDiscardToggle;
    const std::string_view caption = cannonDiscardMode ? "SATIN ALMAYA DÖN" : "DENİZE AT";
    const float width = std::max(Toggle.width, LocalizedGUI::LeastWidth(caption, MarketStyle::Caption(11)) + 16);
    // The right edge stays fixed and extra width grows to the left. The bar is cut to end at least
    // 20 units before the toggle.
    const Rect toggle = Rect::FromEdges(Toggle.Right() - width, Toggle.y, Toggle.Right(), Toggle.Bottom());
    DrawCapacity("UI/CannonIcons/capacity_status", "UI/Icons/icon_attack",
                 battery ? std::optional(battery->EquippedCount()) : std::nullopt, battery ? battery->Capacity() : 0,
                 "Gemide takılı top / toplam top yuvası. Depodaki toplar kapasiteyi kullanmaz.",
                 std::min(MarketLayout::CannonCapacityBar.Right(), toggle.x - 20));
    if (controls.AnimatedButton(toggle, caption, 11)) {
        // The rows change with the mode, so the list starts from the top again.
        ResetScroll();
        cannonDiscardMode = !cannonDiscardMode;
    }
    DrawStatusLine(Market(), "Boş yuvalar otomatik doldurulur; fazla toplar depoya gider.");
}

// Draws nothing if the ship has no cannon battery. The quantity key depends on the cannon type
// alone, so an amount typed while buying is still there after switching to discarding.
void MarketHud::DrawCannonRow(Rect row, int index) {
    const auto* battery = Owner().Get<CannonBatterySystem>();
    if (!battery) return;
    const CannonOffer& offer = CannonOffers[index];
    const int fitted = battery->Count(offer.type);
    const int stored = battery->Stored(offer.type);
    DrawShipCard(row, {offer.icon, "", offer.name, CannonFigures(offer, *battery),
                       fmt::format("Takılı: {}  •  Depo: {}", fitted, stored)});
    const int amount = Quantity(row, fmt::format("cannon:{}", int(offer.type)));
    const Rect action = MarketLayout::In(row, MarketLayout::Buy);
    const bool idle = !Market().CannonOperationPending();

    if (cannonDiscardMode) {
        DrawRefundNote(row);
        // Only fitted cannons count here, not stored ones. With 30 fitted, an amount of 31
        // disables the button; with 140 fitted the limit is 100.
        const GuiEnabledIf possible(idle && amount <= std::min(fitted, MostDiscarded));
        if (controls.DangerButton(action, "DENİZE AT", 11)) {
            // Setting the type is what marks a confirmation as waiting. The amount is copied as
            // well, so later changes to the quantity field do not alter what is confirmed.
            discardConfirmType = offer.type;
            discardConfirmAmount = amount;
            discardConfirmName = offer.name;
        }
        return;
    }

    // The result is dereferenced without a check, so each type in CannonOffers needs a product in
    // MarketBalanceRules.
    const MarketProduct& product = *MarketBalanceRules::Cannon(offer.type);
    DrawPrice(row, product.Price(amount), product.pearls);
    if (controls.AnimatedButton(action, "SATIN AL", MarketStyle::ActionSize, MarketStyle::BuyFill,
                                "Boş yuvaya takılır; sığmayanlar depoya gider."))
        Market().BuyCannons(offer.type, amount);

    // Fits as many as possible rather than refusing: an amount of 10 with 6 stored and 4 free
    // slots fits 4. A result of 0 disables the button.
    const int fitting = std::min({amount, stored, battery->FreeSlots()});
    // Declared after the purchase button, so an empty store or a full deck does not disable
    // buying.
    const GuiEnabledIf possible(idle && fitting > 0);
    // On a phone the button widens to the left for its caption.
    const float fitWidth = std::max(126.0f, LocalizedGUI::LeastWidth("DEPODAN TAK", MarketStyle::Caption(11)) + 16);
    if (controls.ReliableButton(row.Sub(872 - fitWidth, 92, fitWidth, 24), "DEPODAN TAK", MarketStyle::Caption(11)))
        Market().EquipCannons(offer.type, fitting);
}

// Uses the narrow price column if the translated note fits there. Otherwise the note becomes one
// line across the space from the quantity field to the end of the buy button.
void MarketHud::DrawRefundNote(Rect row) {
    constexpr std::string_view Note = "İADE\nYOK";
    constexpr GuiStyle Style = MarketStyle::Centred.Wrapped(false);
    if (LocalizedGUI::LeastWidth(Note, Style) <= MarketLayout::Price.width) return DrawPriceNote(row, Note);
    // Translates first and replaces the line break afterwards, because the lookup needs the text
    // exactly as written in Note.
    const std::string line = Text::Replace(GameLocalization::Translate(Note), "\n", " ");
    const Rect band = row.Sub(MarketLayout::Quantity.x, 92, MarketLayout::Buy.Right() - MarketLayout::Quantity.x, 24);
    Gui::Label(band, line, LocalizedGUI::Fit(band, line, Style));
}

// Call only while discardConfirmType holds a value, and after the rows, since the dark layer has
// to cover them.
void MarketHud::DrawDiscardConfirmation() {
    // Copied before the buttons are drawn, because both of them empty the optional and the discard
    // call still needs the type.
    const CannonType type = *discardConfirmType;
    Gui::Fill({0, 0, MarketLayout::Width, MarketLayout::Height}, Colors::Black.WithAlpha(0.7f));
    Theme::Plate({210, 260, 540, 240});
    LocalizedGUI::Label({230, 280, 500, 32}, "TOPLARI DENİZE AT", MarketStyle::Title);
    LocalizedGUI::Label({242, 322, 476, 90},
                        fmt::format("{} adet {}\nKalıcı olarak silinecek. Depoya gitmez ve para iadesi yapılmaz.\n"
                                    "Devam etmek istiyor musun?",
                                    discardConfirmAmount, discardConfirmName),
                        MarketStyle::Centred);

    if (controls.AnimatedButton({260, 430, 190, 44}, "VAZGEÇ", 12, MarketStyle::CancelFill)) discardConfirmType.reset();
    if (controls.DangerButton({510, 430, 190, 44}, "ONAYLA • DENİZE AT", 12)) {
        // Clears the request before the call, so the dialog closes whatever the market answers and
        // one confirmation leads to one discard.
        discardConfirmType.reset();
        Market().DiscardCannons(type, discardConfirmAmount);
    }
}

}
