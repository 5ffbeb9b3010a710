/*
 * Decides whether player protection forbids an attack, and gives the reason to show the attacker,
 * or nothing when the attack may go on.
 */
#include "online/session/IRealtimePlayerService.h"

#include "combat/rules/CombatTypes.h"
#include "quests/rules/NewCaptainMedalPolicy.h"
#include "world/rules/PvpZonePolicy.h"

namespace Galeborne::Online {

std::optional<std::string_view> PvpProtectionRefusal(const CombatAttackRequest& request, bool attackerIsNew,
                                                     bool targetIsNew) {
    if (request.AmmunitionType == static_cast<int32_t>(Combat::AmmunitionType::Healing)) return std::nullopt;
    // Asked before the medals, so this reason wins where both would forbid the attack.
    if (World::PvpZonePolicy::IsSafeZone(request.MapId)) return "Güvenli bölgede PvP kapalıdır.";
    if (Quests::NewCaptainMedalPolicy::CanDealPvpDamage(attackerIsNew, targetIsNew)) return std::nullopt;
    // If the policy refuses while both are new, the attacker is told of their own protection.
    return attackerIsNew ? "Acemi koruması açıkken oyunculara saldıramazsın." : "Hedef acemi korumasında.";
}

}
