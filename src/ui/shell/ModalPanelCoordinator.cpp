/*
 * Closes the other modal windows or tells whether one is open, by asking the window types one by
 * one. Some are reached through static functions or an instance, others as components of `owner`.
 * Blocking dialogs sit in a separate list that the queries read and `CloseOthers` leaves alone. A
 * new window type has to be added both to `CloseOthers` and to `HasOtherOpen`.
 */
#include "ui/shell/ModalPanelCoordinator.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "online/backend/GameSession.h"
#include "quests/CaptainIntroVideo.h"
#include "quests/DailyLoginRewardsHud.h"
#include "quests/EventCalendarHud.h"
#include "quests/QuestManager.h"
#include "social/FleetController.h"
#include "social/GroupPanelHud.h"
#include "ui/panels/BonusStatusHud.h"
#include "ui/panels/CaptainLogHud.h"
#include "ui/panels/CrewHud.h"
#include "ui/panels/MarketHud.h"
#include "ui/panels/SkillsHud.h"
#include "ui/panels/SpyHud.h"
#include "ui/panels/StatisticsHud.h"
#include "ui/panels/WealthHud.h"
#include "ui/shell/SettingsHud.h"
#include "world/WorldMapHud.h"

#include <algorithm>
#include <vector>

namespace Galeborne::UI {
namespace {

using namespace Quests;
using namespace Social;
using World::WorldMapHud;

// False for null, so a null `except` spares no window.
template <class Window>
bool Is(const Component* component) {
    return dynamic_cast<const Window*>(component) != nullptr;
}

/// The owner's window of that type, unless it is the one that asks.
template <class Window>
Window* Other(Entity* owner, const Component* except) {
    Window* window = owner ? owner->Get<Window>() : nullptr;
    return window == except ? nullptr : window;
}

// Runs through the types in the order given; a window that the owner lacks, or that asks, comes
// back null and is skipped.
template <class... Windows>
void Close(Entity* owner, const Component* except) {
    const auto close = [](auto* window) {
        if (window) window->Close();
    };
    (close(Other<Windows>(owner, except)), ...);
}

// Spares by type, not by instance, and stops at the first open window.
template <class... Windows>
bool AnyOpen(const Component* except) {
    return ((Windows::IsOpen() && !Is<Windows>(except)) || ...);
}

struct BlockingDialog {
    Handle<const Component> dialog;
    std::function<bool()> shown;
};

/// Never destroyed: a window may ask after the statics of its process are gone.
std::vector<BlockingDialog>& BlockingDialogs() {
    static auto* dialogs = new std::vector<BlockingDialog>;
    return *dialogs;
}

}

// Adding a dialog twice keeps two entries. `shown` must hold a function, since calling an empty
// one throws.
void ModalPanelCoordinator::AddBlockingDialog(const Component& dialog, std::function<bool()> shown) {
    BlockingDialogs().push_back({&dialog, std::move(shown)});
}

bool ModalPanelCoordinator::BlockingDialogShown() {
    std::vector<BlockingDialog>& dialogs = BlockingDialogs();
    // Entries of dialogs that are gone must leave first, because `shown` may use the dialog it was
    // registered with.
    std::erase_if(dialogs, [](const BlockingDialog& entry) { return !entry.dialog; });
    return std::ranges::any_of(dialogs, [](const BlockingDialog& entry) { return entry.shown(); });
}

// With a null owner the windows found as its components are skipped, while those with static
// functions or an instance still close.
void ModalPanelCoordinator::CloseOthers(Entity* owner, const Component* except) {
    if (auto* rewards = DailyLoginRewardsHud::Instance(); rewards && !Is<DailyLoginRewardsHud>(except))
        rewards->Close();
    if (!Is<MarketHud>(except)) MarketHud::CloseMarket();
    if (auto* quests = QuestManager::Instance(); quests && !Is<QuestManager>(except)) quests->CloseJournal();
    if (auto* fleet = Other<FleetController>(owner, except)) fleet->ClosePanel();
    Close<StatisticsHud, SkillsHud, WealthHud, EventCalendarHud, BonusStatusHud, CaptainLogHud, SpyHud>(owner, except);
    if (!Is<WorldMapHud>(except)) WorldMapHud::CloseMap();
    if (!Is<GroupPanelHud>(except)) GroupPanelHud::Close();
    if (!Is<CrewHud>(except)) CrewHud::ClosePanel();
}

bool ModalPanelCoordinator::HasOtherOpen(Entity* owner, const Component* except) {
    // `except` plays no part here: the film and a blocking dialog count even when the dialog
    // itself asks.
    if (CaptainIntroVideo::BlocksInput() || BlockingDialogShown()) return true;
    if (QuestManager::IsJournalOpen() && !Is<QuestManager>(except)) return true;
    if (AnyOpen<DailyLoginRewardsHud, MarketHud, StatisticsHud, SkillsHud, WealthHud, EventCalendarHud, BonusStatusHud,
                CaptainLogHud, SpyHud, WorldMapHud, GroupPanelHud, CrewHud>(except))
        return true;
    // Looked up on the owner, so without one the fleet panel counts as closed.
    const auto* fleet = Other<FleetController>(owner, except);
    return fleet && fleet->IsPanelOpen();
}

bool ModalPanelCoordinator::MayOpenWindow() {
    return !SettingsHud::BlocksPanelSwitch() && !BlockingDialogShown();
}

// On a phone the HUD hides before login even with no window open. Otherwise it takes an open
// window, the film or a blocking dialog, and no window is spared.
bool ModalPanelCoordinator::ShouldHidePersistentHud(Entity* owner) {
    return (Engine::IsMobile() && !Online::GameSession::IsAuthenticated()) || HasOtherOpen(owner);
}

}
