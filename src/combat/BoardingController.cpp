/*
 * Decides whether the gunnery's target can be boarded, and boards it by one of two paths. A target
 * with a NetworkNpcAvatar, on an active client, only leads to a request. Any other target must
 * pass LocalRefusal, after which BoardLocally settles the fight and pays the rewards. The local
 * path ends in ApplyServerResult too, and both paths share one cooldown and one status text.
 */
#include "combat/BoardingController.h"

#include "combat/BoardingTarget.h"
#include "combat/CrewSystem.h"
#include "combat/Damageable.h"
#include "combat/MarketSystem.h"
#include "combat/PlayerProgression.h"
#include "combat/ShipCombatController.h"
#include "combat/ShipInventory.h"
#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "engine/net/Client.h"
#include "online/avatar/NetworkPlayerAvatar.h"
#include "online/session/NetworkNpcAvatar.h"
#include "social/ChatController.h"
#include "world/NpcShipController.h"

#include <fmt/format.h>

namespace Galeborne::Combat {

using Online::NetworkNpcAvatar;
using World::NpcShipController;

int BoardingController::CalculateNpcProtection(const NpcShipController& npc) {
    return BoardingRules::NpcProtection(npc.Archetype(), npc.NpcLevel());
}

// Looked up anew on each call, so two calls can differ once the gunnery changes its target.
Damageable* BoardingController::Target() const {
    const auto* combat = Owner().Get<ShipCombatController>();
    return combat ? combat->CurrentTarget() : nullptr;
}

bool BoardingController::InReach(const Damageable& target) const {
    return glm::distance(Owner().Position(), target.Owner().Position()) <= BoardingDistance;
}

float BoardingController::CooldownRemaining() const {
    // Runs on unscaled time, so slowing or pausing the game does not stretch the cooldown.
    return std::max(0.f, cooldownUntil - Clock::UnscaledTime());
}

int BoardingController::SelectedTargetProtection() const {
    // The result 0 covers both no target and a target without an NpcShipController.
    const auto* npc = Target() ? Target()->Owner().Get<NpcShipController>() : nullptr;
    return npc ? CalculateNpcProtection(*npc) : 0;
}

bool BoardingController::IsReady() const {
    const Damageable* target = Target();
    if (!target || CooldownRemaining() > 0) return false;
    const auto* pirate = target->Owner().Get<NetworkNpcAvatar>();
    // Asking about a local ship can add a BoardingTarget to it, since LocalRefusal ensures one.
    if (!pirate) return !LocalRefusal(target);

    const auto* crew = Owner().Get<CrewSystem>();
    return !pirate->IsSunk() && !pirate->IsBoarded() && crew && crew->ActivePirates() > 0 &&
           pirate->NormalizedHealth() <= crew->BoardingThreshold() && InReach(*target);
}

// Gives the first reason that applies, so the order of the checks decides what the captain is
// told. An empty result means that boarding may start.
std::optional<std::string> BoardingController::LocalRefusal(const Damageable* target) const {
    if (!target || !target->Owner().Get<NpcShipController>()) return "Yalnızca NPC gemileri ele geçirilebilir.";
    // A record made here starts from zero, as it counts damage only from its creation on.
    const auto& record = target->Owner().Ensure<BoardingTarget>();
    if (record.IsBoarded()) return "Bu geminin yükü daha önce ele geçirildi.";

    const auto* crew = Owner().Get<CrewSystem>();
    if (!crew || crew->OfficerLevel() <= 0) return "Bordalama subayı gerekli.";
    if (crew->ActivePirates() <= 0) return "Gemide korsan bulunmuyor.";
    // The threshold is a share of full health: 0.25 is shown as 25. Health exactly at the
    // threshold passes.
    if (target->NormalizedHealth() > crew->BoardingThreshold())
        return fmt::format("Hedefin canını %{} altına düşür.", Math::RoundToInt(crew->BoardingThreshold() * 100));
    if (!InReach(*target)) return "Ele geçirmek için hedefe yaklaş.";
    // The 5 in the text is written out and does not follow a change of the constant.
    if (record.LocalContribution() < RequiredContribution) return "Hedefe en az %5 hasar vermelisin.";
    return std::nullopt;
}

void BoardingController::TryStartBoarding() {
    if (CooldownRemaining() > 0) {
        // Rounded up, so 0.2 seconds left reads as 1 and not as 0.
        status = fmt::format("Ele geçirme {} sn sonra hazır.", Math::CeilToInt(CooldownRemaining()));
        return;
    }

    const Damageable* target = Target();
    const auto* pirate = target ? target->Owner().Get<NetworkNpcAvatar>() : nullptr;
    // Without an active client, a networked ship falls through to the local checks.
    if (pirate && Net::Client::Active()) {
        auto* avatar = Online::NetworkPlayerAvatar::Local();
        status = avatar ? "Ele geçirme isteği gönderildi." : "Sunucu bağlantısı hazır değil.";
        // Leaves before the cooldown starts, so the captain can try again at once.
        if (!avatar) return;
        // Counts from the request and not from the answer, which keeps repeated presses from
        // sending more requests meanwhile.
        cooldownUntil = Clock::UnscaledTime() + Cooldown;
        avatar->RequestBoarding(*pirate);
    } else if (const auto refusal = LocalRefusal(target)) {
        status = *refusal;
    } else {
        cooldownUntil = Clock::UnscaledTime() + Cooldown;
        // LocalRefusal has already turned away a null target and one without an NpcShipController,
        // so both dereferences hold.
        BoardLocally(*target->Owner().Get<NpcShipController>());
    }
}

void BoardingController::BoardLocally(NpcShipController& npc) {
    // Relies on LocalRefusal having found a crew; call this only after it has passed.
    auto& crew = *Owner().Get<CrewSystem>();
    const BoardingOutcome outcome = crew.Board(CalculateNpcProtection(npc), npc.Archetype(), npc.NpcLevel());
    if (outcome.success) {
        // Only a success marks the ship, so after a failure it can be tried again once the
        // cooldown is over.
        npc.Owner().Ensure<BoardingTarget>().MarkBoarded();
        if (auto* progression = Owner().Get<PlayerProgression>()) progression->AddReward(outcome.gold, 0);
        if (auto* hold = Owner().Get<ShipInventory>()) hold->AddTestItems(outcome.cargo, 0, 0);
        if (auto* market = Owner().Get<MarketSystem>()) market->GrantBoardingLoot(outcome.iron);
    }
    crew.RecordBoarding(fmt::format("{} {} • {}/{} • -{} korsan", npc.RoleName(),
                                    outcome.success ? "ele geçirildi" : "başarısız", outcome.power, outcome.protection,
                                    outcome.piratesLost));
    ApplyServerResult(outcome.success, outcome.power, outcome.protection, outcome.piratesLost, outcome.gold);
}

// Only words the result and posts it to the chat. It grants nothing: on the local path the gold
// has been paid before this call.
void BoardingController::ApplyServerResult(bool success, int power, int protection, int piratesLost, int rewardGold) {
    status = success ? fmt::format("BAŞARILI: +{} altın, {} korsan kaybı.", rewardGold, piratesLost)
                     : fmt::format("GÜÇ YETERSİZ: {}/{}, {} korsan kaybı.", power, protection, piratesLost);
    Social::ChatController::PostSystem(status);
}

}
