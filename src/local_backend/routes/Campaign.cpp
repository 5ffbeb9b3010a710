/*
 * Advances the story quest and the daily hunts from events reported by the game, and pays for
 * those that are completed. Report checks an event, then counts it once per operation id:
 * AdvanceHunts and AdvanceStory change one QuestState in memory, which is saved if either of them
 * counted the event. State prepares that record for its users, renewing the daily part on a new
 * day and giving the accepted map a value, so the other functions rely on loading it that way.
 * Accept has to come before story progress, since a quest that has not been accepted gains
 * nothing.
 */
#include "local_backend/routes/Campaign.h"

#include "combat/rules/ProgressionRules.h"
#include "engine/core/Random.h"
#include "local_backend/Stock.h"
#include "quests/rules/DailyQuestRules.h"
#include "quests/rules/StoryCampaignRules.h"
#include "world/rules/WorldMapTopology.h"

#include <fmt/format.h>

namespace Galeborne::LocalBackend::Campaign {

using namespace Online;
using Quests::BonusMapKind;
using Quests::BonusMapRules;
using Quests::DailyQuestRules;
using Quests::QuestDefinition;
using Quests::QuestObjectiveType;
using Quests::StoryCampaignRules;
using World::NpcArchetype;
using World::WorldMapTopology;

namespace {

/// Null once the campaign is finished.
const QuestDefinition* CurrentQuest(const QuestState& state) {
    return state.questIndex < StoryCampaignRules::QuestCount ? &StoryCampaignRules::Definitions().at(state.questIndex)
                                                             : nullptr;
}

// The final blow is required, so a captain who only helped to sink the ship gets no credit.
bool IsKillOf(const QuestEventBody& event, NpcArchetype npc) {
    return event.eventType == "kill" && event.finalBlow && event.npcType == static_cast<int32_t>(npc);
}

// Returns how much the event adds to the quest, in the unit of its objective: the reported amount
// for travel and damage, 1 for a kill or a visit. An event on another map or of another type adds
// 0, which AdvanceStory takes as not counted.
double StoryProgress(const QuestDefinition& quest, const QuestEventBody& event) {
    if (event.mapId != quest.TargetMap) return 0;
    switch (quest.Objective) {
    case QuestObjectiveType::TravelDistance: return event.eventType == "travel" ? event.amount : 0;
    case QuestObjectiveType::DealDamage: return event.eventType == "damage" ? event.amount : 0;
    case QuestObjectiveType::KillNpc: return IsKillOf(event, quest.TargetNpc) ? 1 : 0;
    // Any sign of life there will do: a captain who accepts the quest on its own map never enters that map.
    case QuestObjectiveType::VisitMap: return 1;
    }
    return 0;
}

// All fragments of one award have the same colour, drawn once. The text is appended to the outcome
// and not assigned, because a single kill may complete both a hunt and a story quest.
void AwardFragments(Captain& captain, int count, QuestEventResponse& outcome) {
    const auto award = [&](const BonusMapKind& kind, std::string_view name) {
        InventoryState gain;
        Stock::Fragments(gain, kind) = count;
        captain.Receive(gain);
        if (!outcome.fragmentRewardText.empty()) outcome.fragmentRewardText += '\n';
        outcome.fragmentRewardText += fmt::format("+{} {} harita parçası", count, name);
    };
    // The percentages lie end to end on one roll. With 10 for red and 30 for blue, a roll of 9
    // gives red, 10 to 39 give blue, and 40 or more gives green, so green takes whatever the other
    // two leave.
    const int roll = Random::Int(0, 100);
    if (roll < Tuning::RedFragmentPercent)
        award(BonusMapRules::Red, "kırmızı");
    else if (roll < Tuning::RedFragmentPercent + Tuning::BlueFragmentPercent)
        award(BonusMapRules::Blue, "mavi");
    else
        award(BonusMapRules::Green, "yeşil");
}

void CompleteStoryQuest(Captain& captain, QuestState& state, const QuestDefinition& quest,
                        QuestEventResponse& outcome) {
    captain.Book({.category = Category::Quest,
                  .title = quest.Title,
                  .map = quest.TargetMap,
                  .gold = quest.GoldReward,
                  .experience = quest.XpReward});
    // Read after the booking, so the level and experience here already include the quest's reward.
    const EconomyBalance balance = captain.Balance();
    // Needs the index of the quest just completed, so it has to run before the index moves on
    // below. The level is only ever raised: a captain already at or above the result keeps the
    // present one.
    const int level = StoryCampaignRules::LevelAfterCompletion(balance.level, state.questIndex);
    if (level > balance.level)
        captain.SetLevel(level, Combat::ProgressionRules::ExperienceAfterLevelUp(balance.level, balance.experience));
    AwardFragments(captain, Random::Int(Tuning::FewestStoryFragments, Tuning::MostStoryFragments + 1), outcome);

    outcome.completed = true;
    outcome.rewardGold = quest.GoldReward;
    outcome.rewardXp = quest.XpReward;
    // Progress beyond the requirement is dropped and not carried over. The empty map marks the
    // next quest as not yet accepted, so it gains nothing until Accept is called.
    state.questIndex = StoryCampaignRules::Next(state.questIndex);
    state.progress = 0;
    state.acceptedMap = "";
}

/// Says whether the event counted.
bool AdvanceStory(Captain& captain, QuestState& state, const QuestEventBody& event, QuestEventResponse& outcome) {
    const QuestDefinition* quest = CurrentQuest(state);
    // The map is dereferenced without a check, which holds because State has given it a value. A
    // gain of 0, such as a travel event with no distance, ends here without a save.
    const double gain = quest && !state.acceptedMap->empty() ? StoryProgress(*quest, event) : 0;
    if (gain <= 0) return false;
    state.progress += gain;
    if (state.progress >= quest->Required) CompleteStoryQuest(captain, state, *quest, outcome);
    return true;
}

/// One of the two daily quests.
struct Hunt {
    // Each entry is found by its prey, so two hunts for the same archetype would leave the second
    // one unreachable.
    NpcArchetype prey;
    std::string_view title;
    // Target and rewards are functions of the captain's level and not fixed numbers.
    int (*target)(int level);
    int (*gold)(int level);
    int (*experience)(int level);
    // Pointers to members let AdvanceHunts handle either hunt with the same code: they name the
    // counter, the claimed mark and the outcome flag that belong to it.
    int32_t DailyQuestState::* kills;
    bool DailyQuestState::* claimed;
    bool QuestEventResponse::* completed;
};

constexpr Hunt Hunts[] = {
    {NpcArchetype::Pirate, "Günlük korsan avı", DailyQuestRules::PirateTarget, DailyQuestRules::PirateGold,
     DailyQuestRules::PirateXp, &DailyQuestState::pirates, &DailyQuestState::pirateClaimed,
     &QuestEventResponse::dailyPirateCompleted},
    {NpcArchetype::Elite, "Günlük elit avı", DailyQuestRules::EliteTarget, DailyQuestRules::EliteGold,
     DailyQuestRules::EliteXp, &DailyQuestState::elites, &DailyQuestState::eliteClaimed,
     &QuestEventResponse::dailyEliteCompleted},
};

/// Says whether the event counted.
bool AdvanceHunts(Captain& captain, DailyQuestState& daily, const QuestEventBody& event, QuestEventResponse& outcome) {
    // A kill matches one hunt at most, so the daily gold and experience in the outcome are set no
    // more than once per event.
    const Hunt* hunt = std::ranges::find_if(Hunts, [&](const Hunt& each) { return IsKillOf(event, each.prey); });
    if (hunt == std::end(Hunts) || daily.*hunt->claimed) return false;
    // Taken before the reward is booked, so the target, gold and experience all follow from the
    // same level.
    const int level = captain.Level();
    const auto map = WorldMapTopology::TryParse(event.mapId);
    // A map id that cannot be parsed counts for no hunt, nor does a map below the minimum for the
    // captain's level.
    if (!map || map->Level < DailyQuestRules::MinimumMapLevel(level)) return false;

    // With a target of 5, the fourth kill is counted and returns here; the fifth goes on to the
    // reward. The claimed mark set next makes further kills that day count for nothing.
    if (++(daily.*hunt->kills) < hunt->target(level)) return true;
    daily.*hunt->claimed = true;
    outcome.*hunt->completed = true;
    outcome.dailyGold = hunt->gold(level);
    outcome.dailyXp = hunt->experience(level);
    captain.Book({.category = Category::Quest,
                  .title = std::string(hunt->title),
                  .map = event.mapId,
                  .gold = outcome.dailyGold,
                  .experience = outcome.dailyXp});
    AwardFragments(captain, Tuning::DailyFragments, outcome);
    return true;
}

}

// Only the returned copy is renewed; nothing is stored here, so a new day reaches the database
// with the next save by Accept or Report. A missing or outdated daily record is replaced whole,
// which clears kills and claims together.
QuestState State(Call& call) {
    auto state = call.Player().Load<QuestState>();
    const std::string today = DailyQuestRules::DayKey(call.now);
    if (!state.daily || state.daily->key != today) state.daily = DailyQuestState{.key = today};
    state.acceptedMap = state.acceptedMap.value_or("");
    return state;
}

QuestState Accept(Call& call) {
    const auto body = call.Body<QuestAcceptBody>();
    QuestState state = State(call);
    const QuestDefinition* quest = CurrentQuest(state);
    // A repeated accept changes nothing and returns the quest as it stands. Progress is measured
    // against the quest's own target map; the accepted map matters there only by not being empty.
    if (!quest || !state.acceptedMap->empty()) return state;
    // The tutorial opens the journal on a private sea, whose id is not kept.
    state.acceptedMap = WorldMapTopology::IsValid(body.mapId) ? body.mapId : quest->TargetMap;
    call.Player().Save(state);
    return State(call);
}

QuestEventResponse Report(Call& call) {
    const auto event = call.Body<QuestEventBody>();
    const std::string& type = event.eventType;
    // Negative amounts are refused because travel and damage add the amount to the progress as it
    // is.
    RequireValid((type == "travel" || type == "visit" || type == "damage" || type == "kill") && event.amount >= 0);
    RequireRange(event.npcType, QuestEventBody::NoNpc, static_cast<int32_t>(NpcArchetype::Dragon));

    Captain& captain = call.Player();
    const auto count = [&] {
        // Loaded inside the step, so a remembered event neither reads nor changes the quest state
        // for counting.
        QuestState state = State(call);
        QuestEventResponse outcome;
        // The hunts come first: their target is that of the level which the kill was made at.
        const bool hunted = AdvanceHunts(captain, *state.daily, event, outcome);
        const bool advanced = AdvanceStory(captain, state, event, outcome);
        if (hunted || advanced) captain.Save(state);
        return outcome;
    };
    QuestEventResponse response = captain.Once("quest_event", event.operationId, count, Remember::ForADay);

    // Read after the step, so rewards just paid show up in the answer, and a repeated report gets
    // the present stocks next to its first outcome.
    const auto inventory = captain.Load<InventoryState>();
    response.quest = State(call);
    response.economy = captain.Balance();
    response.mapRed = inventory.mapRed;
    response.mapBlue = inventory.mapBlue;
    response.mapGreen = inventory.mapGreen;
    response.mapRedItems = inventory.mapRedItems;
    response.mapBlueItems = inventory.mapBlueItems;
    response.mapGreenItems = inventory.mapGreenItems;
    return response;
}

}
