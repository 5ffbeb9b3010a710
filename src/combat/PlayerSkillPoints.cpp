/*
 * Mirrors the backend's skill allocation and passes it to the ship's upgrades and crew. Reads and
 * spends share Request, and busy lets one run at a time. A usable answer replaces state, goes to
 * the ship and schedules a combat refresh; a failed spend drops state and reads it again.
 * FollowAccount ties all of this to the signed-in captain.
 */
#include "combat/PlayerSkillPoints.h"

#include "combat/CrewSystem.h"
#include "combat/PlayerProgression.h"
#include "combat/ShipUpgradeSystem.h"
#include "combat/rules/SkillRules.h"
#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "online/avatar/NetworkPlayerAvatar.h"
#include "online/backend/BackendRequest.h"
#include "online/backend/GameSession.h"
#include "online/backend/records/CommonRecords.h"

namespace Galeborne::Combat {
namespace {

using namespace Online;

constexpr double TimeoutSeconds = 12;
constexpr float RefreshSeconds = 10;
// Longer than the server's spacing of upgrade refreshes, so that quick spends end in one accepted refresh.
constexpr double CombatRefreshDelay = 0.65;

}

int PlayerSkillPoints::Points(int index) const {
    if (!state) return 0;
    if (index == 0) return state->gunnery;
    return index == 1 ? state->repair : state->boarding;
}

void PlayerSkillPoints::OnFrame() {
    if (!GameSession::IsAuthenticated()) return;
    FollowAccount();
    if (Clock::UnscaledTime() < nextRefresh) return;
    const auto* progression = Owner().Get<PlayerProgression>();
    // A level-up shows as a difference: with 4 points earned at level 5, the allocation is read
    // again. A matching state causes no traffic.
    if (!state || (progression && state->earned != progression->Level())) Refresh();
}

void PlayerSkillPoints::OnDestroy() {
    if (request) request->Abort();
}

// The ship outlives a sign-out, and the next captain must not sail with this one's points.
void PlayerSkillPoints::FollowAccount() {
    if (account == GameSession::PlayerId()) return;
    // An empty old id means that nobody's points are on the ship yet, so there is nothing to
    // clear.
    const bool firstCaptain = std::exchange(account, GameSession::PlayerId()).empty();
    // Lets OnFrame ask for the new captain's points without waiting out the old interval.
    nextRefresh = 0;
    if (firstCaptain) return;
    state.reset();
    ApplyToShip();
}

void PlayerSkillPoints::Refresh() {
    if (busy || !GameSession::IsAuthenticated()) return;
    // Request remembers account as the asker, so it must be current before the call.
    FollowAccount();
    Request(BackendRequest::Get("/api/skills", TimeoutSeconds), false);
}

void PlayerSkillPoints::Spend(int index) {
    if (busy || !state || index < 0 || index >= std::ssize(SkillRules::Codes)) return;
    if (!SkillRules::CanSpend(state->available, Points(index))) return;
    const SpendRequest body{std::string(SkillRules::Codes[index]), state->revision};
    Request(BackendRequest::Post("/api/skills/spend", body, TimeoutSeconds), true);
}

Task<> PlayerSkillPoints::Request(Http::Request call, bool spending) {
    // A copy, because account may change while the request is under way.
    const std::string askedFor = account;
    busy = true;
    // Set before the wait, so a failed read is also retried by OnFrame only after 10 seconds.
    nextRefresh = Clock::UnscaledTime() + RefreshSeconds;
    message = spending ? "Geliştirme sunucuda doğrulanıyor..." : "Haklar yükleniyor...";
    request = Http::Begin(BackendRequest::AsCaptain(std::move(call)));
    const Http::Response response = co_await request->Result();
    request.reset();
    busy = false;
    // An answer for a captain who has since signed out is dropped. busy is cleared before this, or
    // no later request could start.
    if (!IsAlive() || !GameSession::IsSignedInAs(askedFor)) co_return;

    if (ReadAnswer(response)) {
        ApplyToShip();
        // Restarts the delay: answers at 0 and 0.4 seconds lead to one refresh at 1.05.
        combatRefresh.Stop();
        combatRefresh = CallAfter(CombatRefreshDelay, RefreshCombat);
        message = spending ? "1 hak kullanıldı. Beceri geliştirildi." : "Her seviye 1 ortak hak verir.";
    } else if (spending) {
        // The failure doesn't tell whether the point was spent, so the old allocation is no longer
        // relied on. The ship keeps its applied points until the new read succeeds.
        state.reset();
        Refresh();
    }
}

bool PlayerSkillPoints::ReadAnswer(const Http::Response& response) {
    if (!response.IsSuccess()) {
        const auto error = Json::TryRead<ErrorBody>(response.body);
        message =
            error && !error->message.empty() ? error->message : "Beceri sunucusuna ulaşılamadı. Yenile ile kontrol et.";
        return false;
    }
    const auto allocation = Json::TryRead<Allocation>(response.body);
    // An earned count outside 1 to the maximum level makes the answer unusable, and state stays as
    // it was.
    if (!allocation || allocation->earned < 1 || allocation->earned > PlayerProgression::MaximumLevel) {
        message = "Beceri bilgisi alınamadı. Yenile ile kontrol et.";
        return false;
    }
    state = allocation;
    return true;
}

void PlayerSkillPoints::ApplyToShip() {
    // Without a state the default Allocation replaces whatever the ship had before.
    const Allocation points = state.value_or(Allocation{});
    if (auto* upgrades = Owner().Get<ShipUpgradeSystem>()) upgrades->ApplySkillPoints(points.gunnery, points.repair);
    if (auto* crew = Owner().Get<CrewSystem>()) crew->ApplySkillPoints(points.boarding);
}

void PlayerSkillPoints::RefreshCombat() {
    if (auto* avatar = NetworkPlayerAvatar::Local()) avatar->RequestUpgradeRefresh();
}

}
