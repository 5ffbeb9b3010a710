/*
 * Takes a ship to a neighbouring map through states that OnFrame steps. Idle offers the map beyond
 * a near border, and F starts CountingDown, which damage or drift cancels. When it runs out, a
 * listener is asked and AwaitingServer begins, or without one the map is switched locally. The
 * countdown and the wait share crossingSince, so each sets it on entry. offeredDirection stays
 * fixed after Idle and gives the destination at every later step.
 */
#include "world/MapWorldManager.h"

#include "combat/Damageable.h"
#include "engine/core/Clock.h"
#include "engine/input/Key.h"
#include "online/backend/GameSession.h"
#include "online/session/MultiplayerSnapshotController.h"
#include "social/ChatController.h"
#include "ui/shell/Shortcuts.h"
#include "world/ClickToMoveShip.h"
#include "world/PlayerShip.h"

namespace Galeborne::World {

namespace {

/// How far the ship may drift during the countdown.
constexpr float DriftTolerance = 0.5f;

// Only the crossed axis changes: leaving north at x 30 arrives at x 30 and z -ArrivalInset.
Vec3 AtOppositeBorder(Vec3 position, MapDirection crossed) {
    constexpr float Inset = MapWorldManager::ArrivalInset;
    switch (crossed) {
    case MapDirection::North: position.z = -Inset; break;
    case MapDirection::South: position.z = Inset; break;
    case MapDirection::East: position.x = -Inset; break;
    case MapDirection::West: position.x = Inset; break;
    }
    return position;
}

}

// North and south are tested first, so a corner counts as one of them and not as east or west.
std::optional<MapDirection> MapWorldManager::TryGetBorderDirection(Vec3 position) {
    if (position.z >= TransitionOfferTrigger) return MapDirection::North;
    if (position.z <= -TransitionOfferTrigger) return MapDirection::South;
    if (position.x >= TransitionOfferTrigger) return MapDirection::East;
    if (position.x <= -TransitionOfferTrigger) return MapDirection::West;
    return std::nullopt;
}

std::string MapWorldManager::FormatOfferPrompt(std::optional<MapDefinition> destination, int playerLevel) {
    if (!destination) return {};
    if (std::max(1, playerLevel) >= destination->Level) return fmt::format("[F]  {} HARİTASINA GEÇ", destination->Id());
    return fmt::format("KİLİTLİ  •  {} HARİTASI  •  SV.{} GEREKLİ", destination->Id(), destination->Level);
}

int MapWorldManager::OfferedRequiredLevel() const {
    const auto neighbour = GetNeighbour(offeredDirection);
    // Without an offer the requirement is 0, so IsOfferedMapLocked does not report a lock for a
    // player of level 0 or more.
    return hasOffer && neighbour ? neighbour->Level : 0;
}

bool MapWorldManager::IsOfferedMapLocked() const {
    return PlayerLevel() < OfferedRequiredLevel();
}

std::string MapWorldManager::OfferedMapPrompt() const {
    return hasOffer ? FormatOfferPrompt(GetNeighbour(offeredDirection), PlayerLevel()) : std::string();
}

float MapWorldManager::TransitionRemaining() const {
    if (crossing != Crossing::CountingDown) return 0;
    // Unscaled time, as in crossingSince, so slowed game time does not stretch the countdown.
    return std::max(0.0f, crossingSince + TransitionDuration - Clock::UnscaledTime());
}

std::string MapWorldManager::TransitionRoute() const {
    const auto neighbour = GetNeighbour(offeredDirection);
    return neighbour ? current.Id() + "  →  " + neighbour->Id() : std::string();
}

void MapWorldManager::OnFrame() {
    // Losing the session drops the offer and any crossing under way, without a notice.
    if (!Online::GameSession::IsAuthenticated()) {
        hasOffer = false;
        crossing = Crossing::Idle;
        return;
    }
    ResolvePlayer();
    if (!player || !health || health->IsDead() || IsPrivateMap()) return;

    switch (crossing) {
    case Crossing::Idle: UpdateOffer(); break;
    case Crossing::CountingDown: UpdateCountdown(); break;
    case Crossing::AwaitingServer:
        // Offers are made only in Idle, so without this limit a lost reply would block further
        // crossings.
        if (Clock::UnscaledTime() - crossingSince >= ServerResponseTimeout)
            CancelTransition("Harita sunucusu yanıt vermedi. Tekrar dene.");
        break;
    }
}

void MapWorldManager::UpdateOffer() {
    const auto direction = TryGetBorderDirection(player->Position());
    const auto neighbour = direction ? GetNeighbour(*direction) : std::nullopt;
    // Worked out anew on each idle frame, so the offer ends once the ship leaves the border or no
    // map lies beyond it. A locked map is still offered, for its prompt to name the level.
    hasOffer = neighbour.has_value();
    if (!direction || !neighbour) return;

    offeredDirection = *direction;
    offeredMapId = neighbour->Id();
    // An F typed into the chat must not start a crossing.
    if (!Social::ChatController::IsTyping() && UI::Shortcuts::Pressed(Key::F)) BeginTransition();
}

void MapWorldManager::BeginTransition() {
    if (!hasOffer || crossing != Crossing::Idle || !player) return;

    const auto* multiplayer = player->Get<Online::MultiplayerSnapshotController>();
    if (multiplayer && multiplayer->IsInPvpCombat()) {
        ShowNotice(fmt::format("PvP savaşındasın. Harita geçişi için {} sn bekle.",
                               Math::CeilToInt(multiplayer->PvpCombatRemaining())));
        return;
    }
    const auto neighbour = GetNeighbour(offeredDirection);
    if (!neighbour) return;
    // Needed here because the offer itself does not depend on the level.
    if (PlayerLevel() < neighbour->Level) {
        ShowNotice(fmt::format("{} haritası kilitli • SV.{} gerekli.", neighbour->Id(), neighbour->Level));
        return;
    }

    crossing = Crossing::CountingDown;
    crossingSince = Clock::UnscaledTime();
    // Cleared on each start, or a hit during an earlier countdown would cancel this one.
    transitionCancelled = false;
    // The drift is measured from here, including what the ship still covers after the order to
    // stop.
    transitionPosition = player->Position();
    if (auto* movement = player->Get<ClickToMoveShip>()) movement->HeaveTo();
}

void MapWorldManager::OnPlayerDamaged() {
    // Only leaves a mark, which the next UpdateCountdown acts on. Hits in other states are
    // ignored.
    if (crossing == Crossing::CountingDown) transitionCancelled = true;
}

void MapWorldManager::UpdateCountdown() {
    // Tested before the time, so a hit or drift noticed in the last frame still cancels.
    if (transitionCancelled || glm::distance(player->Position(), transitionPosition) > DriftTolerance)
        CancelTransition("Harita geçişi iptal edildi.");
    else if (TransitionRemaining() <= 0)
        CompleteTransition();
}

void MapWorldManager::CompleteTransition() {
    const auto neighbour = GetNeighbour(offeredDirection);
    if (!neighbour) {
        CancelTransition("Geçiş bağlantısı bulunamadı.");
        return;
    }
    if (!MapTransitionRequested.HasListeners()) {
        SwitchLocally(*neighbour);
        return;
    }

    hasOffer = false;
    // State and time are set before the event is raised, so a listener that answers at once finds
    // the wait already begun.
    crossing = Crossing::AwaitingServer;
    crossingSince = Clock::UnscaledTime();
    StopShip();
    ShowNotice("Harita sunucusu onaylanıyor...");
    MapTransitionRequested.Raise(neighbour->Id());
}

void MapWorldManager::SwitchLocally(MapDefinition destination) {
    const double startedAt = Clock::RealTime();
    // Arguments are worked out before the call, so the arrival point still comes from the position
    // on the old map.
    SynchronizeAuthoritativeMap(destination.Level, destination.Column,
                                AtOppositeBorder(player->Position(), offeredDirection), player->Rotation(), true);
    Log::Info("[MAP_LOAD] map={} rebuildMs={:.1f}", destination.Id(), (Clock::RealTime() - startedAt) * 1000);
}

void MapWorldManager::CancelTransition(std::string_view reason) {
    ShowNotice(reason);
    // hasOffer is left alone; the next idle frame settles it, and a ship still at the border can
    // try again.
    crossing = Crossing::Idle;
}

}
