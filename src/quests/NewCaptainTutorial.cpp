/*
 * Drives a captain through the tutorial with a step counter. Each frame settles the account first,
 * then the avatar, then the map, and only then judges the step. A new account or avatar resets the
 * run, and PrepareStep records the position and zoom that IsStepDone measures against. The step is
 * stored per account, yet an unfinished run starts again from the beginning when it is loaded.
 * While the intro video is owned by this component, steps stand still until FinishIntro is called.
 */
#include "quests/NewCaptainTutorial.h"

#include "combat/PlayerProgression.h"
#include "combat/ShipCombatController.h"
#include "combat/ShipRepairController.h"
#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/io/Preferences.h"
#include "online/avatar/NetworkPlayerAvatar.h"
#include "online/backend/AutomaticAccountPersistence.h"
#include "online/backend/GameSession.h"
#include "online/session/NetworkNpcAvatar.h"
#include "presentation/GameAudioBus.h"
#include "quests/CaptainIntroVideo.h"
#include "quests/QuestManager.h"
#include "social/ChatController.h"
#include "ui/panels/MarketHud.h"
#include "ui/shell/SettingsHud.h"
#include "ui/shell/Shortcuts.h"
#include "world/ClickToMoveShip.h"
#include "world/IsometricCameraController.h"
#include "world/MapWorldManager.h"

namespace Galeborne::Quests {
using namespace Combat;
using namespace World;
using Online::GameSession;
using Online::NetworkPlayerAvatar;
using Presentation::GameAudioBus;

namespace {

// The player's id is appended, so captains sharing a device keep separate progress. A value of
// StepCount means finished.
constexpr const char* KeyPrefix = "Galeborne.Tutorial.v2.";
constexpr const char* IntroKeyPrefix = "Galeborne.Tutorial.Intro.v1.";
constexpr float TutorialBorderDistance = 28;
constexpr float SailedDistance = 2;
constexpr float NoticeableZoom = 0.04f;
constexpr float AllowedDrift = 0.5f;
constexpr double RequestSpacing = 1;

bool HasAccount() {
    return GameSession::IsAuthenticated() && !GameSession::PlayerId().empty();
}

void Store(const std::string& key, int value) {
    Preferences::SetInt(key, value);
    Preferences::Save();
}

/// Captains who registered before there was a tutorial are not sent through it.
bool PredatesTutorial() {
    static const DateTime ReleaseUtc = DateTime::FromCivil(2026, 10, 6);
    const DateTime created = GameSession::AccountCreatedAtUtc();
    // An account without a creation date does not count as an early one.
    return created != DateTime{} && created < ReleaseUtc;
}

bool HasTutorialTarget() {
    return std::ranges::any_of(Scene::All<Online::NetworkNpcAvatar>(), [](const auto* npc) {
        // A sunk pirate is no target, so a replacement can be requested while its wreck is still
        // in the scene.
        return !npc->IsSunk() && MapWorldManager::IsTutorialMapId(npc->MapId());
    });
}

/// True at most once a second; the server ignores a request that it cannot meet yet.
bool TakeTurn(double& nextAt) {
    // A true answer uses up the turn, so callers test their other conditions first. A time of 0
    // grants the first request at once.
    if (Clock::PreciseUnscaledTime() < nextAt) return false;
    nextAt = Clock::PreciseUnscaledTime() + RequestSpacing;
    return true;
}

}

bool NewCaptainTutorial::HasCompletedForCurrentAccount() const {
    // The id must match because an inactive tutorial may also mean that this account has not been
    // loaded yet.
    return HasAccount() && accountId == GameSession::PlayerId() && !active;
}

void NewCaptainTutorial::RestoreCompletion() {
    // Writes the stored mark alone; a run already in progress is not stopped by it.
    if (HasAccount()) Store(KeyPrefix + GameSession::PlayerId(), StepCount);
}

void NewCaptainTutorial::Restart(bool replayIntro) {
    if (!HasAccount()) return;
    // Comes first because it also refreshes accountId, from which the keys below are built.
    ResetRun();
    if (replayIntro) Preferences::Remove(IntroKeyPrefix + accountId);
    step = Welcome;
    active = true;
    GameAudioBus::StopTutorialVoice();
    Store(KeyPrefix + accountId, step);
    PrepareStep();
}

void NewCaptainTutorial::NotifyInstanceClosed() {
    // Keeps OnFrame from asking for the tutorial map again until ResetRun clears it.
    letGo = true;
    GameAudioBus::StopTutorialVoice();
}

void NewCaptainTutorial::OnFrame() {
    // The account is followed even while no tutorial is active, since that is how a new sign-in
    // gets loaded. Finished captains stop here, so a reconnection does not restart them.
    if (!FollowAccount() || !active) return;
    NetworkPlayerAvatar* avatar = FollowAvatar();
    // The avatar is followed before these pauses are tested, so a lost connection restarts the run
    // even with the settings open.
    if (!avatar || ownsIntro || UI::SettingsHud::IsOpen() || Social::ChatController::IsTyping()) return;

    if (!MapWorldManager::IsTutorialMapId(MapWorldManager::CurrentMapId())) {
        // Makes the next arrival pass through ArriveInInstance again, which takes fresh starting
        // values.
        instanceReady = false;
        if (!letGo && TakeTurn(nextInstanceRequest)) avatar->RequestEnterTutorial();
        return;
    }
    // No step is judged before arrival, as a position recorded on another map would look like a
    // distance sailed.
    if (!instanceReady) return ArriveInInstance();
    if (ReadActionPointer()) return ContinueFromButton();

    // Covers selecting, firing, ceasing fire and sinking; once the pirate has been sunk, no other
    // is requested.
    const bool needsTarget = step >= SelectTarget && step <= SinkPirate && !tutorialNpcSunk;
    if (needsTarget && !HasTutorialTarget() && TakeTurn(nextTargetRequest)) avatar->RequestTutorialTarget();

    if (step == MapTransitionStep)
        UpdateTutorialTransition();
    else if (IsStepDone())
        Advance();
}

void NewCaptainTutorial::OnFocus(bool focused) {
    // A press begun before the focus was lost must not count as a click when the captain returns.
    if (!focused) actionPointerStart.reset();
}

void NewCaptainTutorial::OnDisable() {
    CancelIntro();
}

/// False while nobody is signed in, or the account's snapshot, which may hold a completion, is still on its way.
bool NewCaptainTutorial::FollowAccount() {
    if (!HasAccount()) {
        CancelIntro();
        if (!accountId.empty()) GameAudioBus::StopTutorialVoice();
        active = false;
        accountId.clear();
        return false;
    }
    if (accountId == GameSession::PlayerId()) return true;
    const auto* account = Owner().Get<Online::AutomaticAccountPersistence>();
    // accountId stays unchanged here, so the next frame tries again.
    if (!account || !account->IsLoaded()) return false;
    LoadAccount();
    return true;
}

/// The local avatar, unless it has just come or gone: the instance ends with the connection, so the run starts over.
NetworkPlayerAvatar* NewCaptainTutorial::FollowAvatar() {
    NetworkPlayerAvatar* avatar = NetworkPlayerAvatar::Local();
    if (!avatar) {
        if (connectedAvatar) Restart(false);
        connectedAvatar.reset();
        return nullptr;
    }
    if (connectedAvatar && connectedAvatar->Get() == avatar) return avatar;
    Restart(false);
    connectedAvatar = avatar;
    if (TakeTurn(nextInstanceRequest)) avatar->RequestEnterTutorial();
    // Null although an avatar exists, so no step is judged in the frame that restarted the run.
    return nullptr;
}

void NewCaptainTutorial::LoadAccount() {
    ResetRun();
    const std::string key = KeyPrefix + accountId;
    const auto* progression = Owner().Get<PlayerProgression>();
    const auto* quests = Owner().Get<QuestManager>();
    const bool experienced = (progression && progression->Level() > 1) || (quests && quests->QuestIndex() > 0);
    // The missing key matters: an early captain who restarted the tutorial has a stored step and
    // is not marked as finished.
    if (experienced || (!Preferences::Has(key) && PredatesTutorial())) Store(key, StepCount);

    // The stored step is only compared, not resumed: a mark of 6 begins again at Welcome.
    active = Preferences::GetInt(key) < StepCount;
    step = active ? Welcome : StepCount;
    PrepareStep();
}

void NewCaptainTutorial::ResetRun() {
    CancelIntro();
    accountId = GameSession::PlayerId();
    introAttempted = instanceReady = tutorialNpcSunk = letGo = false;
    nextInstanceRequest = nextTargetRequest = 0;
    crossing.reset();
}

void NewCaptainTutorial::ArriveInInstance() {
    instanceReady = true;
    // introAttempted allows one try per run, while the stored mark holds across runs.
    if (step == Welcome && !introAttempted && Preferences::GetInt(IntroKeyPrefix + accountId) == 0) {
        introAttempted = true;
        if (auto* movement = Owner().Get<ClickToMoveShip>()) movement->StopMovement();
        if (auto* combat = Owner().Get<ShipCombatController>()) combat->StopAttack();
        // The handle guards against this component being gone when the video ends, and the copied
        // id tells whose viewing it was.
        ownsIntro = CaptainIntroVideo::TryPlay([self = Handle(this), viewer = accountId](bool acknowledged) {
            if (self) self->FinishIntro(viewer, acknowledged);
        });
    }
    // With the video playing, FinishIntro prepares the step instead, so the voice does not talk
    // over it.
    if (!ownsIntro) PrepareStep();
}

void NewCaptainTutorial::FinishIntro(const std::string& viewer, bool acknowledged) {
    ownsIntro = false;
    // A late callback must not mark the intro as seen for another account.
    if (!active || accountId != viewer || GameSession::PlayerId() != viewer) return;
    // An unacknowledged viewing leaves no mark, so a later run offers the video again.
    if (acknowledged) Store(IntroKeyPrefix + viewer, 1);
    PrepareStep();
}

void NewCaptainTutorial::CancelIntro() {
    // A video that this component did not start is left playing.
    if (std::exchange(ownsIntro, false)) CaptainIntroVideo::Cancel();
}

void NewCaptainTutorial::PrepareStep() {
    startingPosition = Owner().Position();
    const auto* camera = IsometricCameraController::OnMainCamera();
    startingZoom = camera ? camera->NormalizedZoom() : 0.5f;
    // Starting at x = 10, the border lies at 38, or at the transition trigger if that is nearer.
    if (step == MapTransitionStep) {
        crossing.reset();
        // A ship near the eastern edge cannot sail the whole distance.
        tutorialBorderX =
            std::min(startingPosition.x + TutorialBorderDistance, MapWorldManager::TransitionOfferTrigger);
    }
    // After the last step active is already false, so no voice is requested for a step past the
    // end.
    if (active && instanceReady && !CaptainIntroVideo::IsPlaying()) GameAudioBus::PlayTutorialVoice(step);
}

bool NewCaptainTutorial::IsStepDone() const {
    const auto* movement = Owner().Get<ClickToMoveShip>();
    const auto* camera = IsometricCameraController::OnMainCamera();
    const auto* combat = Owner().Get<ShipCombatController>();
    const auto* repair = Owner().Get<ShipRepairController>();
    switch (step) {
    case Sail:
        // An order to sail is enough; movement without a destination counts once it exceeds 2
        // units.
        return (movement && movement->HasDestination()) ||
               glm::distance(Owner().Position(), startingPosition) > SailedDistance;
    case Zoom: return camera && std::abs(camera->NormalizedZoom() - startingZoom) > NoticeableZoom;
    case SelectTarget: return combat && combat->CurrentTarget();
    case Fire: return combat && combat->AttackActive();
    // Works only because Fire comes before it and needs a running attack; otherwise this would be
    // met at once.
    case CeaseFire: return combat && !combat->AttackActive();
    case SinkPirate: return tutorialNpcSunk;
    case Repair: return repair && repair->IsNormalRepairing();
    case OpenJournal: return QuestManager::IsJournalOpen();
    case OpenMarket: return UI::MarketHud::IsOpen();
    // Welcome is left by its button and the map transition by UpdateTutorialTransition.
    default: return false;
    }
}

void NewCaptainTutorial::Advance() {
    // Passing the last step makes the counter equal StepCount, so the store below writes the
    // finished mark.
    if (++step >= StepCount) {
        active = false;
        GameAudioBus::StopTutorialVoice();
        if (auto* avatar = NetworkPlayerAvatar::Local()) avatar->RequestExitTutorial();
    }
    Store(KeyPrefix + accountId, step);
    PrepareStep();
}

/// The GUI's button and the pointer reader may both report one click.
void NewCaptainTutorial::ContinueFromButton() {
    // If both report in frame 500, the first finds an older number and advances, while the second
    // finds 500 and is ignored. Otherwise one click would skip two steps.
    if (std::exchange(actionHandledFrame, Clock::FrameCount()) != Clock::FrameCount()) Advance();
}

void NewCaptainTutorial::UpdateTutorialTransition() {
    if (!crossing) {
        if (DistanceToBorder() <= 0 && UI::Shortcuts::Pressed(Key::F)) StartTutorialTransition();
    } else if (glm::distance(Owner().Position(), crossing->position) > AllowedDrift) {
        // Drift is tested before the elapsed time, so a ship that moved in the final frame must
        // start the crossing again.
        crossing.reset();
    } else if (Clock::PreciseUnscaledTime() - crossing->startedAt >= TutorialTransitionDuration) {
        Advance();
    }
}

void NewCaptainTutorial::StartTutorialTransition() {
    // The ship is told to stop before its position is recorded, as sailing on would soon exceed
    // the allowed drift.
    if (auto* movement = Owner().Get<ClickToMoveShip>()) movement->HeaveTo();
    crossing = Crossing{Clock::PreciseUnscaledTime(), Owner().Position()};
}

float NewCaptainTutorial::DistanceToBorder() const {
    // Zero or negative at or beyond the border; only the eastward distance counts.
    return tutorialBorderX - Owner().Position().x;
}

}
