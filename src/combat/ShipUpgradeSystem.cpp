/*
 * Turns five stored tiers into the ship's figures, hands those to the sibling components that use
 * them, and buys a next tier from the server. Tiers come from the account, from SetLevel or from
 * their initial value of 1; Apply then reads them and skips a component the ship lacks. Upgrade
 * checks its conditions locally first, waits for the reply, and takes the new tiers from that
 * reply instead of raising them itself. Restoring and buying both write lastMessage, so the order
 * of those writes decides what the player reads.
 */
#include "combat/ShipUpgradeSystem.h"

#include "combat/CannonBatterySystem.h"
#include "combat/Damageable.h"
#include "combat/MarketSystem.h"
#include "combat/PlayerProgression.h"
#include "combat/ShipCombatController.h"
#include "combat/ShipRepairController.h"
#include "combat/rules/MarketBalanceRules.h"
#include "combat/rules/ShipUpgradeRules.h"
#include "combat/rules/SkillRules.h"
#include "engine/core/Entity.h"
#include "engine/core/ScopeGuard.h"
#include "engine/text/Text.h"
#include "online/avatar/NetworkPlayerAvatar.h"
#include "online/backend/GameSession.h"
#include "online/backend/HttpEconomyAuthority.h"
#include "world/ClickToMoveShip.h"

#include <fmt/format.h>

namespace Galeborne::Combat {
namespace {

using enum ShipUpgradeType;
using Rules = ShipUpgradeRules;

// A value outside the enumeration lands on the last entry, index 4. That includes negative ones,
// which the cast to size_t makes very large, so the result can index tiers and the name table.
size_t IndexOf(ShipUpgradeType type) {
    return std::min(static_cast<size_t>(type), static_cast<size_t>(RepairCrew));
}

// Gunnery and RepairCrew still have tiers and effects here, but Upgrade refuses to buy them.
bool IsForSale(ShipUpgradeType type) {
    return type == Hull || type == Cannon || type == Sail;
}

std::string TwoPlaces(float value) {
    return Text::Number(value, "0.00");
}

// The gain relative to the current figure, so current must not be 0: going from 1.00 to 1.08 gives
// 8.
std::string PercentGain(float current, float next) {
    return Text::Number((next / current - 1) * 100, "0.#");
}

}

// The battery has to exist before ApplyAll, or the deck tier would find no component to receive
// it.
void ShipUpgradeSystem::OnCreate() {
    Owner().Ensure<CannonBatterySystem>();
    ApplyAll();
}

// Again, for the components that were added to the ship after this one.
void ShipUpgradeSystem::OnStart() {
    ApplyAll();
}

std::string_view ShipUpgradeSystem::DisplayName(ShipUpgradeType type) {
    constexpr std::string_view Names[] = {"GÖVDE", "GÜVERTE", "TOPÇU EĞİTİMİ", "YELKEN", "TAMİR EKİBİ"};
    return Names[IndexOf(type)];
}

int ShipUpgradeSystem::GetCannonCapacity(int level) {
    return CannonBattery::Capacity(level);
}

// Adds the battery's skill bonus to the slots of the tier, which GetCannonCapacity leaves out.
// Tier 3 with 4 bonus points gives 46 + 4 = 50.
int ShipUpgradeSystem::CannonSlotsAt(int deckTier) const {
    const auto* battery = Owner().Get<CannonBatterySystem>();
    return CannonBattery::Capacity(deckTier, battery ? battery->SkillCapacityBonus() : 0);
}

int ShipUpgradeSystem::GetLevel(ShipUpgradeType type) const {
    return tiers[IndexOf(type)];
}

void ShipUpgradeSystem::SetLevel(ShipUpgradeType type, int value) {
    tiers[IndexOf(type)] = Rules::ClampTier(value);
}

// A ship without a PlayerProgression is treated as level 1.
int ShipUpgradeSystem::MaximumAllowedLevel() const {
    const auto* progression = Owner().Get<PlayerProgression>();
    return Rules::MaximumAllowedTier(progression ? progression->Level() : 1);
}

int ShipUpgradeSystem::DevelopmentPoints() const {
    return ShipDevelopmentScore::Calculate(HullLevel(), CannonLevel(), SailLevel());
}

// A type that is not for sale is priced with the hull's code, but still at its own tier.
int ShipUpgradeSystem::NextPearlCost(ShipUpgradeType type) const {
    const std::string_view code = MarketBalanceRules::UpgradeCode(IsForSale(type) ? type : Hull);
    return MarketBalanceRules::UpgradePearls(code, GetLevel(type));
}

std::string ShipUpgradeSystem::CurrentEffect(ShipUpgradeType type) const {
    const int tier = GetLevel(type);
    // Gunnery reports the slots of the deck tier, not a figure of its own tier. Sail shows the
    // speed of the tier alone, without the helmsman's share.
    switch (type) {
    case Hull: return fmt::format("Maksimum gövde: {}", Text::Number(Rules::HullHealth(tier), "0"));
    case Cannon:
        return fmt::format("{} yuva • ×{} top hasarı", CannonSlotsAt(tier),
                           TwoPlaces(CannonCombatMath::ShipMultiplier(tier)));
    case Gunnery: return fmt::format("Top kapasitesi: {}", CannonSlotsAt(CannonLevel()));
    default:
        // The skills window shows the helmsman under RepairCrew.
        const float speed = Rules::SailSpeed(SailLevel(), type == Sail ? 0 : helmsmanPoints);
        return fmt::format("Maksimum hız: {}", TwoPlaces(speed));
    }
}

std::string ShipUpgradeSystem::UpgradePreview(ShipUpgradeType type) const {
    const int tier = GetLevel(type);
    // Returning here keeps the comparisons below from asking for a tier above the maximum.
    if (tier >= Rules::MaximumTier) return "MAKSİMUM KADEME";
    if (type == Sail) {
        // Unlike CurrentEffect for Sail, both speeds include the helmsman's points, so the preview
        // matches what Apply sends to the helm.
        const float current = Rules::SailSpeed(tier, helmsmanPoints);
        const float next = Rules::SailSpeed(tier + 1, helmsmanPoints);
        return fmt::format("{} → {} HIZ\n+%{} GEMİ HIZI", TwoPlaces(current), TwoPlaces(next),
                           PercentGain(current, next));
    }
    // From tier 9 to 10 without skill points this shows 91 → 100 slots and, from the multipliers
    // 1.87 and 2.05, a gain of about 9.6 percent.
    if (type == Cannon)
        return fmt::format(
            "{} → {} YUVA\nKURULU TOP HASARI +%{}", CannonSlotsAt(tier), CannonSlotsAt(tier + 1),
            PercentGain(CannonCombatMath::ShipMultiplier(tier), CannonCombatMath::ShipMultiplier(tier + 1)));
    if (type == Hull) {
        const float current = Rules::HullHealth(tier);
        const float next = Rules::HullHealth(tier + 1);
        return fmt::format("{} → {} CAN\n+%{} GÖVDE", Text::Amount(current), Text::Amount(next),
                           PercentGain(current, next));
    }
    return CurrentEffect(type);
}

// The parameters follow the order of ShipUpgradeType, because tiers is indexed by it. Clamping
// comes before ApplyAll, so the components receive tiers within the valid range.
void ShipUpgradeSystem::RestoreAccountState(int hull, int cannon, int gunnery, int sail, int repairCrew) {
    tiers = {hull, cannon, gunnery, sail, repairCrew};
    for (int& tier : tiers) tier = Rules::ClampTier(tier);
    ApplyAll();
    lastMessage = RestoredMessage;
}

// The two skills take different routes: gunnery goes straight to the battery, while the helmsman's
// points are kept here because the sail speed depends on them and on the tier. That is why Sail is
// applied again.
void ShipUpgradeSystem::ApplySkillPoints(int gunnery, int helmsman) {
    if (auto* battery = Owner().Get<CannonBatterySystem>()) battery->SetSkillCapacityBonus(gunnery);
    helmsmanPoints = SkillRules::ClampPoints(helmsman);
    Apply(Sail);
}

void ShipUpgradeSystem::ApplyAll() {
    for (const ShipUpgradeType type : {Hull, Cannon, Gunnery, Sail, RepairCrew}) Apply(type);
}

void ShipUpgradeSystem::Apply(ShipUpgradeType type) {
    const int tier = GetLevel(type);
    switch (type) {
    case Hull:
        if (auto* health = Owner().Get<Damageable>()) health->SetMaximumHealth(Rules::HullHealth(tier));
        break;
    case Cannon:
        if (auto* battery = Owner().Get<CannonBatterySystem>()) battery->SetCapacityTier(tier);
        // ShipCombatController takes the cannon and gunnery figures in one call, so a change of
        // either tier sends both.
        [[fallthrough]];
    case Gunnery:
        if (auto* combat = Owner().Get<ShipCombatController>())
            combat->ApplyUpgradeStats(CannonLevel(), Rules::CannonDamage(CannonLevel()), GunneryLevel(),
                                      Rules::ReloadTime(GunneryLevel()));
        break;
    case Sail:
        if (auto* helm = Owner().Get<World::ClickToMoveShip>())
            helm->ApplySailUpgrade(tier, Rules::SailSpeed(tier, helmsmanPoints));
        break;
    case RepairCrew:
        if (auto* repair = Owner().Get<ShipRepairController>()) repair->ApplyCrewUpgrade(tier, Rules::RepairRate(tier));
        break;
    }
}

// Returns the text to show when the purchase may not start, or nullopt when it may. The order
// decides which reason the player sees if several hold.
std::optional<std::string> ShipUpgradeSystem::UpgradeRefusal(ShipUpgradeType type) const {
    const int tier = GetLevel(type);
    if (upgradePending) return "Önceki geliştirme tamamlanıyor...";
    if (tier >= Rules::MaximumTier) return "Bu geliştirme maksimum kademede.";
    // The next tier needs a player level of the same number: at tier 3 with 3 allowed, the text
    // asks for level 4.
    if (tier >= MaximumAllowedLevel()) return fmt::format("Kademe {0} için oyuncu seviyesi {0} gerekli.", tier + 1);
    if (!IsForSale(type)) return "Bu geliştirme artık kendi uzmanlık bölümünden yapılır.";

    const int cost = NextPearlCost(type);
    const auto* progression = Owner().Get<PlayerProgression>();
    // A missing progression counts as being unable to pay.
    if (!progression || progression->Pearls() < cost) return fmt::format("{} inci gerekli.", Text::Amount(cost));
    return std::nullopt;
}

Task<> ShipUpgradeSystem::Upgrade(ShipUpgradeType type) {
    using namespace Online;
    if (const auto refusal = UpgradeRefusal(type)) {
        lastMessage = *refusal;
        co_return;
    }

    // The tier, the score and the account are noted before the wait, since the reply may change
    // the first two and the player may change the third.
    const int nextTier = GetLevel(type) + 1;
    const int pointsBefore = DevelopmentPoints();
    const std::string account = GameSession::PlayerId();
    // Makes UpgradeRefusal turn down a second purchase while this one waits. The flag is tied to
    // the scope, so the early returns below release it too.
    const ScopedFlag pending(upgradePending);
    lastMessage = "Geliştirme sunucuda doğrulanıyor...";
    const UpgradeResult result =
        co_await HttpEconomyAuthority::UpgradeAsync(std::string(MarketBalanceRules::UpgradeCode(type)));
    // The component may have died or another account may have signed in during the wait; the reply
    // then belongs to neither this ship nor this player and is dropped.
    if (!IsAlive() || GameSession::PlayerId() != account) co_return;
    if (!result.Success) {
        lastMessage = result.Message;
        co_return;
    }

    HttpEconomyAuthority::ApplyBalance(Owner().Get<PlayerProgression>(), result.Balance);
    if (auto* market = Owner().Get<MarketSystem>(); market && result.Inventory)
        market->ApplyAuthoritativeInventory(*result.Inventory);
    if (auto* avatar = NetworkPlayerAvatar::Local()) avatar->RequestUpgradeRefresh();
    if (const auto& bought = result.Upgrades)
        RestoreAccountState(bought->hull, bought->cannon, bought->gunnery, bought->sail, bought->repairCrew);
    // Must come after RestoreAccountState, which overwrites lastMessage with its own text. The
    // score gain is the difference to the value noted before the request, and is 0 if the reply
    // brought no tiers.
    lastMessage = fmt::format("{} kademe {} oldu.\nTERSANE +{}  •  TOPLAM {}", DisplayName(type), nextTier,
                              DevelopmentPoints() - pointsBefore, Text::Amount(DevelopmentPoints()));
}

}
