/*
 * Keeps the captain's story quest current on screen: it reads the journal keys, raises notices and
 * answers the questions about the present quest that the journal and HUD ask. Kill, damage and map
 * events reach it only between OnEnable and OnDisable. OnFrame handles input and decides which
 * notice is due, while OnGui draws the toast and then the journal. All notices share one toast
 * without a queue, so the automatic ones wait until it is free. The quest getters depend on
 * questIndex, and once that has passed the last quest they return closing texts or zeros.
 */
#include "quests/QuestManager.h"

#include "combat/Damageable.h"
#include "combat/PlayerProgression.h"
#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "engine/gui/Gui.h"
#include "engine/net/Client.h"
#include "engine/text/Text.h"
#include "online/backend/AutomaticAccountPersistence.h"
#include "online/backend/GameSession.h"
#include "quests/NewCaptainTutorial.h"
#include "quests/QuestJournal.h"
#include "quests/rules/StoryCampaignNarrative.h"
#include "quests/rules/StoryCampaignRules.h"
#include "social/ChatController.h"
#include "ui/panels/WealthHud.h"
#include "ui/shell/ModalPanelCoordinator.h"
#include "ui/shell/NoticeLayer.h"
#include "ui/shell/ResponsiveHud.h"
#include "ui/shell/Shortcuts.h"
#include "world/MapWorldManager.h"
#include "world/WorldMapHud.h"
#include "world/rules/NpcIdentityCatalog.h"
#include "world/rules/ShipDesignUnlockTracker.h"

#include <fmt/format.h>

namespace Galeborne::Quests {
using namespace Combat;
using namespace Online;
using namespace UI;
using namespace World;

namespace {

constexpr float DesignNoticeSeconds = 7;
constexpr std::string_view AccountLoadingNotice = "KAPTAN KAYDIN YÜKLENİYOR...";
/// A load that answers at once is not worth a notice.
constexpr double AccountLoadingNoticeDelay = 1.5;
/// Until the account has come, which ends the notice.
constexpr float AccountLoadingNoticeSeconds = 24 * 3600;

Handle<QuestManager> instance;

// Reads level and column from a map id such as "2/3". A part that is missing or not a number
// counts as 1, and one outside the world is clamped, so "0/x" is looked up as level 1, column 1.
std::string NpcNameForMap(NpcArchetype kind, std::string_view map) {
    const std::vector<std::string> pieces = Text::Split(map, '/');
    const auto number = [&](size_t index, int highest) {
        return Math::Clamp(index < pieces.size() ? Text::ParseInt(pieces[index]).value_or(1) : 1, 1, highest);
    };
    return NpcIdentityCatalog::GetName(kind, number(0, WorldMapTopology::LevelCount),
                                       number(1, WorldMapTopology::ColumnsPerLevel));
}

}

// The journal receives a reference to a manager still under construction: designUnlocks is
// declared after it and does not exist yet at that point.
QuestManager::QuestManager()
    : quests(StoryCampaignRules::Definitions()),
      journal(std::make_unique<QuestJournal>(*this)),
      designUnlocks(std::make_unique<ShipDesignUnlockTracker>()) {}

// Defined here because the header only forward-declares the journal and the unlock tracker, and
// unique_ptr needs their complete types to delete them.
QuestManager::~QuestManager() = default;

QuestManager* QuestManager::Instance() {
    return instance;
}

void QuestManager::OnCreate() {
    instance = this;
    ResetDailyIfNeeded();
    // Travel is measured from where the ship stands now, not from the world's origin.
    lastPosition = Owner().Position();
    LoadQuestPreferences();
}

void QuestManager::OnEnable() {
    Damageable::AnyKilled.Subscribe(this, &QuestManager::HandleKill);
    Damageable::AnyDamaged.Subscribe(this, &QuestManager::HandleDamage);
    MapWorldManager::MapChanged.Subscribe(this, &QuestManager::HandleMapChanged);
}

void QuestManager::OnDisable() {
    Damageable::AnyKilled.Unsubscribe(this);
    Damageable::AnyDamaged.Unsubscribe(this);
    MapWorldManager::MapChanged.Unsubscribe(this);
    // journalOpen is static and would outlive this component, leaving IsJournalOpen true with
    // nobody drawing the journal.
    CloseJournal();
}

void QuestManager::OnStart() {
    ClaimReward();
}

void QuestManager::OnFrame() {
    ReadJournalKeys();
    // Under server authority the backend counts the distance, so counting here as well would
    // compete with its figure.
    if (!UsesServerAuthority()) CountTravel();
    AnnounceAccountLoading();
    AnnounceDesignUnlocks();
}

void QuestManager::OnGui() {
    if (!GameSession::IsAuthenticated()) return;
    ResponsiveHud::Apply();
    Gui::SetDepth(ModalPanelCoordinator::ModalDepth);
    // Below the boxes in the middle of the top, which would hide it or lie over it. While a window is open it stands
    // beside the window, and the guide on the other side.
    const auto* wealth = Owner().Get<WealthHud>();
    const auto* tutorial = Owner().Get<NewCaptainTutorial>();
    const bool beside = NoticeLayer::Covered().has_value();
    const float guide = tutorial && !beside ? tutorial->GuideBottom() : 0;
    // The lowest of the boxes decides. With the wealth box ending at 60, the guide at 90 and the
    // banner at 40, the toast gets 90; with a window open only the wealth box still counts, which
    // gives 60.
    toast.Draw(std::max({wealth ? wealth->RunBoxBottom() : 0, guide, beside ? 0 : WorldMapHud::BannerBottom()}));
    if (journalOpen) journal->Draw();
}

void QuestManager::ShowNotification(std::string_view message, Color /*color*/, float duration) {
    toast.Show(message, duration);
}

void QuestManager::Notify(std::string_view message, float duration) {
    if (instance) instance->toast.Show(message, duration);
}

void QuestManager::EndNotice(std::string_view message) {
    if (instance && instance->toast.Message() == message) instance->toast.End();
}

void QuestManager::OpenJournal(int /*tab*/) {
    ModalPanelCoordinator::CloseOthers(Owner(), this);
    journal->Open();
    journalOpen = true;
}

void QuestManager::ToggleJournal() {
    if (journalOpen)
        CloseJournal();
    else
        OpenJournal();
}

void QuestManager::CloseJournal() {
    journalOpen = false;
}

// Typing in chat is checked first, so a letter in a message cannot toggle the journal.
void QuestManager::ReadJournalKeys() {
    if (Social::ChatController::IsTyping()) return;
    if (Shortcuts::TogglesWindow(GameAction::Quest, journalOpen) && !ModalPanelCoordinator::HasOtherOpen(Owner(), this))
        ToggleJournal();
    // Escape is asked for only while the journal is open; otherwise the press is not taken here.
    if (journalOpen && Shortcuts::TakeEscape()) CloseJournal();
}

void QuestManager::AnnounceDesignUnlocks() {
    const auto* account = Owner().Get<AutomaticAccountPersistence>();
    const auto* progression = Owner().Get<PlayerProgression>();
    const bool ready = GameSession::IsAuthenticated() && account && account->IsLoaded();
    // Both observations run every frame, before any of the returns below, so the tracker also
    // hears when the account is not ready or the captain has changed.
    designUnlocks->Observe(GameSession::PlayerId(), progression ? progression->TotalExperience() : 0, ready);
    designUnlocks->ObserveStory(GameSession::PlayerId(), confirmedStoryQuestIndex, ready && storyStateConfirmed);

    if (!ready || toast.IsShowing() || Social::ChatController::IsTyping()) return;
    // The journal is a window like any other, though this component draws it.
    if (ModalPanelCoordinator::HasOtherOpen(Owner())) return;
    // An unlock is taken last, once nothing hinders showing it. Taken earlier, it could be lost
    // behind another toast or window.
    if (const ShipDesignDefinition* design = designUnlocks->TryTake())
        toast.Show(ShipDesignUnlockTracker::Message(*design), DesignNoticeSeconds);
}

// Until the account has come the ship shows a new captain's figures, and the captain should know that they are not his.
void QuestManager::AnnounceAccountLoading() {
    const auto* account = Owner().Get<AutomaticAccountPersistence>();
    if (!GameSession::IsAuthenticated() || !account || account->IsLoaded()) {
        // Forgetting the start makes the next wait begin its delay from zero.
        accountAwaitedSince.reset();
        // The toast keeps its text after fading, so this may match on many frames. That does no
        // harm, because End can only bring the finish nearer.
        if (toast.Message() == AccountLoadingNotice) toast.End();
        return;
    }
    const double now = Clock::PreciseUnscaledTime();
    if (!accountAwaitedSince) accountAwaitedSince = now;
    // An account awaited since 10.0 is announced at 11.5 at the earliest. A toast already showing
    // is left to finish, and if another one replaces this notice, it returns afterwards as long as
    // the account is still missing.
    if (now - *accountAwaitedSince >= AccountLoadingNoticeDelay && !toast.IsShowing())
        toast.Show(AccountLoadingNotice, AccountLoadingNoticeSeconds);
}

// Being signed in is not enough: without an active client this is false, and OnFrame counts travel
// locally.
bool QuestManager::UsesServerAuthority() {
    return GameSession::IsAuthenticated() && Net::Client::Active();
}

// An index equal to the number of quests means the story is finished: with 10 quests, 9 is the
// last one and 10 the end.
bool QuestManager::HasQuest() const {
    return questIndex < std::ssize(quests);
}

// Throws std::out_of_range once the story is finished, which is why the getters below ask HasQuest
// first.
const QuestDefinition& QuestManager::Current() const {
    return quests.at(size_t(questIndex));
}

// Rounds down, so 99.7 of 100 reads as 99 and a quest does not look complete too early.
int QuestManager::Progress() const {
    return Math::FloorToInt(preciseProgress);
}

int QuestManager::Required() const {
    return HasQuest() ? Current().Required : 0;
}

int QuestManager::GoldReward() const {
    return HasQuest() ? Current().GoldReward : 0;
}

int QuestManager::XpReward() const {
    return HasQuest() ? Current().XpReward : 0;
}

std::string QuestManager::Title() const {
    return HasQuest() ? Current().Title : "Hikâye tamamlandı";
}

std::string QuestManager::Description() const {
    return HasQuest() ? Current().Description : std::string(StoryCampaignNarrative::Ending);
}

std::string QuestManager::EffectiveTargetMap() const {
    return HasQuest() ? Current().TargetMap : "";
}

std::string QuestManager::TargetName() const {
    return HasQuest() ? ObjectiveText(Current(), Current().TargetMap) : "-";
}

// The pin belongs to an index, so it lapses by itself when the story moves on: a pin on quest 4 no
// longer holds at quest 5. The initial -1 matches no quest.
bool QuestManager::IsPinned() const {
    return HasQuest() && pinnedQuestIndex == questIndex &&
           (state == QuestState::Active || state == QuestState::ReadyToClaim);
}

// Independent of story progress: every map level counts as unlocked.
int QuestManager::HighestUnlockedMapLevel() const {
    return WorldMapTopology::LevelCount;
}

bool QuestManager::WasJustAccepted() const {
    return Clock::PreciseUnscaledTime() < storyAcceptedUntil;
}

std::string QuestManager::ObjectiveText(const QuestDefinition& quest, std::string_view map) {
    switch (quest.Objective) {
    case QuestObjectiveType::TravelDistance: return "SEYİR MESAFESİ";
    // Uses the quest's own target and ignores the map argument, unlike the damage and kill texts.
    case QuestObjectiveType::VisitMap: return quest.TargetMap + " HARİTASI";
    case QuestObjectiveType::DealDamage: return Text::IsBlank(map) ? "NPC HASARI" : fmt::format("{} NPC HASARI", map);
    case QuestObjectiveType::KillNpc: break;
    }
    // With a blank map the name is still looked up, as for level 1, column 1, but the text leaves
    // the map out.
    const std::string name = NpcNameForMap(quest.TargetNpc, map);
    return Text::IsBlank(map) ? name : fmt::format("{}  •  {}", name, map);
}

}
