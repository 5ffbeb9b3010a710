/*
 * Sends market purchases and cannon actions to the economy backend and takes over its answers.
 * Each method checks its input, holds purchasePending for the length of the request and leaves the
 * talk with the backend to Settle, which applies the returned balance and inventory. The flag lets
 * one request run at a time, so answers cannot overtake each other. lastMessage carries progress
 * and outcome.
 */
#include "combat/MarketSystem.h"
#include "combat/CannonBatterySystem.h"
#include "combat/rules/MarketBalanceRules.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/ScopeGuard.h"
#include "online/backend/GameSession.h"
#include "online/backend/HttpEconomyAuthority.h"

#include <fmt/format.h>

namespace Galeborne::Combat {

using namespace Online;

// Tells the player why nothing happens. RunCannonAction and DiscardCannons test the flag
// themselves and return without a text.
bool MarketSystem::RefuseWhilePending() {
    if (purchasePending) lastMessage = "Önceki satın alma tamamlanıyor...";
    return purchasePending;
}

// Awaits inside the try block, so a refusal and an exception both end as false, and callers write
// their success text only on true.
Task<bool> MarketSystem::Settle(Task<PurchaseResult> request, std::string errorMessage) {
    const std::string account = GameSession::PlayerId();
    try {
        const PurchaseResult result = co_await request;
        // The owner may be gone or the account changed by the time the answer comes. Nothing of
        // this object may be touched before the check.
        if (!IsAlive() || GameSession::PlayerId() != account) co_return false;
        if (!result.Success) {
            lastMessage = result.Message;
            co_return false;
        }
        HttpEconomyAuthority::ApplyBalance(Progression(), result.Balance);
        // An answer without an inventory leaves the present one in place.
        if (result.Inventory) ApplyAuthoritativeInventory(*result.Inventory);
        co_return true;
    } catch (const std::exception&) {
        Log::CaughtException();
        if (!errorMessage.empty()) lastMessage = errorMessage;
        co_return false;
    }
}

Task<> MarketSystem::BuyAmmunition(std::string productId, int amount) {
    if (RefuseWhilePending()) co_return;
    const ScopedFlag pending(purchasePending);
    // An amount out of range is fitted here, whereas BuyCannons refuses it.
    amount = std::clamp(amount, 1, MarketBalanceRules::MaximumAmount);
    lastMessage = fmt::format("{} adet satın alınıyor...", amount);
    if (co_await Settle(HttpEconomyAuthority::PurchaseAsync(productId, amount)))
        lastMessage = fmt::format("{} adet satın alındı.", amount);
}

Task<> MarketSystem::BuyPearls(std::string productId, int packageCount) {
    constexpr int OnePackage = 0;
    if (RefuseWhilePending()) co_return;
    const ScopedFlag pending(purchasePending);
    packageCount = std::clamp(packageCount, 1, MarketBalanceRules::MaximumPackages);
    lastMessage = fmt::format("{} paket satın alınıyor...", packageCount);
    // Each package is a request of its own. If the third of five fails, the first two stay bought,
    // and the message left by Settle stands.
    for (int bought = 0; bought < packageCount; ++bought)
        if (!co_await Settle(HttpEconomyAuthority::PurchaseAsync(productId, OnePackage))) co_return;
    lastMessage = fmt::format("{} paket satın alındı.", packageCount);
}

Task<> MarketSystem::BuyCannons(CannonType type, int amount) {
    if (RefuseWhilePending()) co_return;
    const MarketProduct* product = MarketBalanceRules::Cannon(type);
    // Checked before the product is dereferenced and before anything is sent.
    if (!product || amount < 1 || amount > MarketBalanceRules::MaximumAmount) {
        lastMessage = "Geçersiz top türü veya miktarı (1–9999).";
        co_return;
    }

    // Counted before the request, because the answer may change what is mounted.
    const int mountedBefore = Owner().Ensure<CannonBatterySystem>().Count(type);
    const ScopedFlag pending(purchasePending);
    lastMessage = "Satın alma doğrulanıyor...";
    if (!co_await Settle(HttpEconomyAuthority::PurchaseAsync(std::string(product->code), amount),
                         "Satın alma sonucu doğrulanamadı. Yeniden denemeden önce envanteri yenile."))
        co_return;
    // The growth in mounted cannons is what was fitted, and the rest went to storage. Of 10
    // bought, with 4 mounted before and 11 after, 7 were fitted and 3 stored. The clamp keeps both
    // figures between 0 and the amount.
    const int mounted = std::clamp(Owner().Ensure<CannonBatterySystem>().Count(type) - mountedBefore, 0, amount);
    lastMessage = fmt::format("{} top alındı: {} takıldı, {} depoya alındı.", amount, mounted, amount - mounted);
}

Task<> MarketSystem::RunCannonAction(std::string action, CannonType type, int amount, std::string successMessage,
                                     std::string errorMessage) {
    if (purchasePending) co_return;
    const ScopedFlag pending(purchasePending);
    if (co_await Settle(HttpEconomyAuthority::CannonActionAsync(action, static_cast<int>(type), amount), errorMessage))
        lastMessage = successMessage;
}

Task<> MarketSystem::DiscardCannons(CannonType type, int amount) {
    // Tests the flag without setting it: RunCannonAction tests it again and would return at once
    // if it were held here.
    if (purchasePending) co_return;
    const int mounted = Owner().Ensure<CannonBatterySystem>().Count(type);
    // Only mounted cannons can be discarded, not stored ones, and too large an amount is refused
    // instead of cut.
    if (amount < 1 || amount > std::min(mounted, CannonBattery::MaximumDiscard)) {
        lastMessage = "Bu adette takılı top yok. Hiçbir top silinmedi.";
        co_return;
    }
    co_await RunCannonAction(
        "discard", type, amount,
        fmt::format("{} {} denize atıldı. Para iadesi yapılmadı.", amount, CannonDisplayName(type)),
        "İşlem sonucu doğrulanamadı. Yeniden denemeden önce envanteri yenile.");
}

Task<> MarketSystem::EquipCannons(CannonType type, int amount) {
    return RunCannonAction("equip", type, amount,
                           fmt::format("{} {} bataryaya takıldı.", amount, CannonDisplayName(type)));
}

Task<> MarketSystem::UnequipCannons(CannonType type, int amount) {
    return RunCannonAction("unequip", type, amount,
                           fmt::format("{} {} depoya alındı.", amount, CannonDisplayName(type)));
}

Task<> MarketSystem::UpgradeCannonType(CannonType type) {
    const auto& battery = Owner().Ensure<CannonBatterySystem>();
    // Copied before the request. The success text is formatted from it in advance, so an upgrade
    // from level 2 announces 3 whatever the applied inventory does to the battery.
    const int level = battery.UpgradeLevel(type);
    if (level >= CannonCombatMath::MaximumUpgradeLevel)
        lastMessage = "Bu top türü maksimum seviyede.";
    else if (battery.Count(type) == 0 && battery.Stored(type) == 0)
        lastMessage = "Geliştirmek için bu top türüne sahip olmalısın.";
    else
        co_await RunCannonAction("upgrade", type, 1, fmt::format("{} SV.{} oldu.", CannonDisplayName(type), level + 1));
}

}
