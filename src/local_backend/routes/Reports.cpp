/*
 * Builds the rankings, the spy's report and the logbook pages from stored data. For a ranking,
 * ReadStandings gathers each captain's figures in one query, CaptainEntries or FleetEntries turns
 * them into scores, and SortedEntries orders the list and caches it in call.rankings. Rankings
 * then copies a single page out of that shared list and numbers it. Spy and Logbook don't use the
 * cache and read afresh on each call.
 */
#include "local_backend/routes/Reports.h"

#include "combat/rules/ProgressionRules.h"
#include "combat/rules/ShipUpgradeRules.h"
#include "engine/text/Text.h"
#include "local_backend/routes/Saves.h"

#include <algorithm>

namespace Galeborne::LocalBackend::Reports {

using namespace Online;
using Combat::ShipDevelopmentScore;

namespace {

/// One captain's figures for every ranking.
struct Standing {
    int64_t publicId;
    std::string name;
    std::string fleetId;
    std::string fleetName;
    std::string tag;
    int32_t level;
    int64_t experience;
    int64_t shipyard;
    int64_t npcKills;
    int64_t pvpPoints;
    int64_t weekExperience;
    int64_t weekNpcKills;
    int64_t weekPvpPoints;
};

/// Most experienced first, which settles ties in every ranking.
std::vector<Standing> ReadStandings(Context& context) {
    // The inner joins drop a captain who lacks a wallet or an upgrade document from every ranking.
    // The left joins keep those without a fleet or a score: FleetEntries takes an empty fleet id
    // to mean no fleet, and IfAny leaves out a score of zero. The columns are read below by
    // position, so the SELECT list and the indexes must change together.
    Rows row = context.database.Query(
        "SELECT c.id, c.name, f.id, f.name, f.tag, w.level, w.experience, u.json ->> 'hull', u.json ->> 'cannon', "
        "u.json ->> 'sail', ever.npc_kills, ever.pvp_points, week.experience, week.npc_kills, week.pvp_points "
        "FROM captains c JOIN wallets w ON w.captain = c.id JOIN documents u ON u.captain = c.id AND u.kind = ? "
        "LEFT JOIN fleet_members m ON m.captain = c.id LEFT JOIN fleets f ON f.id = m.fleet "
        "LEFT JOIN weekly_scores week ON week.captain = c.id AND week.week = ? "
        "LEFT JOIN (SELECT captain, sum(npc_kills) npc_kills, sum(pvp_points) pvp_points FROM weekly_scores "
        "GROUP BY captain) ever ON ever.captain = c.id ORDER BY c.id",
        DocumentKind<UpgradeState>, Captain::WeekOf(context.now));
    std::vector<Standing> standings;
    while (row.Next())
        standings.push_back({.publicId = row.Int64(0),
                             .name = row.Text(1),
                             .fleetId = row.Text(2),
                             .fleetName = row.Text(3),
                             .tag = row.Text(4),
                             .level = row.Int(5),
                             .experience = Combat::ProgressionRules::TotalExperience(row.Int(5), row.Int(6)),
                             .shipyard = ShipDevelopmentScore::Calculate(row.Int(7), row.Int(8), row.Int(9)),
                             .npcKills = row.Int64(10),
                             .pvpPoints = row.Int64(11),
                             .weekExperience = row.Int64(12),
                             .weekNpcKills = row.Int64(13),
                             .weekPvpPoints = row.Int64(14)});
    // Stable, so equal experience keeps the query's order by id. SortedEntries sorts stably as
    // well, which carries this order into every tie: of two captains at level 10, the one with
    // more experience comes first.
    std::ranges::stable_sort(standings, std::greater(), &Standing::experience);
    return standings;
}

/// None for a captain who is not in the ranking.
using Metric = std::optional<int64_t>;

Metric OnlyIf(bool ranked, int64_t score) {
    return ranked ? Metric(score) : std::nullopt;
}

Metric IfAny(int64_t score) {
    return OnlyIf(score > 0, score);
}

struct Ranking {
    std::string_view key;
    // A plain function pointer, so the lambdas in the table can't capture anything.
    Metric (*metric)(const Standing&);
};

constexpr Ranking CaptainRankings[] = {
    {"players", [](const Standing& s) { return Metric(s.experience); }},
    {"npc_all", [](const Standing& s) { return IfAny(s.npcKills); }},
    {"npc_week", [](const Standing& s) { return IfAny(s.weekNpcKills); }},
    {"pvp_all", [](const Standing& s) { return IfAny(s.pvpPoints); }},
    {"pvp_week", [](const Standing& s) { return IfAny(s.weekPvpPoints); }},
    {"weekly_xp", [](const Standing& s) { return IfAny(s.weekExperience); }},
    {"level", [](const Standing& s) { return Metric(s.level); }},
    {"ship_rookie", [](const Standing& s) { return OnlyIf(ShipDevelopmentScore::IsBeginner(s.level), s.shipyard); }},
    {"ship_veteran", [](const Standing& s) { return OnlyIf(!ShipDevelopmentScore::IsBeginner(s.level), s.shipyard); }},
};

std::vector<RankingEntry> CaptainEntries(Context& context, std::string_view category) {
    const Ranking* ranking = std::ranges::find(CaptainRankings, category, &Ranking::key);
    // Refuses an unknown category before the costly read, and before SortedEntries can add a cache
    // entry for it. The cache therefore grows no further than the known categories.
    RequireValid(ranking != std::end(CaptainRankings));
    std::vector<RankingEntry> entries;
    for (const Standing& captain : ReadStandings(context))
        if (const Metric score = ranking->metric(captain))
            entries.push_back({.level = captain.level,
                               .publicId = std::to_string(captain.publicId),
                               .name = captain.name,
                               .tag = captain.tag,
                               .score = *score});
    return entries;
}

/// A fleet's score is the experience of its members.
std::vector<RankingEntry> FleetEntries(Context& context) {
    std::vector<RankingEntry> entries;
    // Maps a fleet to its index in entries. An index stays valid when the vector grows, where a
    // pointer or reference might not.
    std::unordered_map<std::string, size_t> places;
    for (const Standing& captain : ReadStandings(context)) {
        if (captain.fleetId.empty()) continue;
        // Standings come most experienced first, so a fleet enters the list at its strongest
        // member. On equal scores, the fleet with the stronger top member therefore ranks higher.
        const auto [place, isNew] = places.try_emplace(captain.fleetId, entries.size());
        if (isNew) entries.push_back({.publicId = captain.fleetId, .name = captain.fleetName, .tag = captain.tag});
        // For fleets, the level field counts members. Two members with 300 and 200 experience add
        // 2 to level and 500 to score.
        ++entries[place->second].level;
        entries[place->second].score += captain.experience;
    }
    return entries;
}

// Working a ranking out reads every account, and all shots wait meanwhile. So it is reused for a time that grows with
// that cost, and takes the same small share of the store however many accounts there are and however often it is asked.
const std::vector<RankingEntry>& SortedEntries(Call& call, const std::string& category) {
    const auto cached = call.rankings.find(category);
    if (cached != call.rankings.end() && call.now < cached->second.expiresAt) return cached->second.entries;

    std::vector<RankingEntry> entries = category == "fleets" ? FleetEntries(call) : CaptainEntries(call, category);
    std::ranges::stable_sort(entries, std::greater(), &RankingEntry::score);
    // Whole seconds, rounded down. With fewer accounts than AccountsPerRankingSecond this is 0,
    // the entry expires at once, and the next call works the ranking out again.
    const int64_t seconds =
        call.database.Number("SELECT count(*) FROM captains").value() / Tuning::AccountsPerRankingSecond;
    CachedRanking& ranking = call.rankings[category];
    // Replaces an expired list in place. The returned reference points into the cache, so callers
    // should copy what they need, as Rankings does, and not hold on to it.
    ranking = {std::move(entries), call.now.AddSeconds(static_cast<double>(seconds))};
    return ranking.entries;
}

int32_t RequestedPage(const Call& call) {
    const std::string text = call.arguments.Query("page");
    // No text means the first page. Text that isn't a number becomes -1 and is refused together
    // with negative pages.
    const int32_t page = text.empty() ? 0 : Text::ParseInt(text).value_or(-1);
    RequireValid(page >= 0);
    return page;
}

}

RankingPage Rankings(Call& call) {
    const std::string category = call.arguments.Query("category");
    const int32_t requested = RequestedPage(call);
    const std::vector<RankingEntry>& all = SortedEntries(call, category);

    const auto total = static_cast<int32_t>(all.size());
    // Pulls a page beyond the end back to the last one. With 45 entries and pages of 20, page 9
    // becomes 44 / 20 = 2, which holds ranks 41 to 45. Subtracting 1 keeps 40 entries from
    // yielding an empty third page, and the max keeps an empty list on page 0.
    const int32_t page = std::min(requested, std::max(total - 1, 0) / Tuning::RankingPageSize);
    const int32_t first = page * Tuning::RankingPageSize;
    std::vector<RankingEntry> entries(all.begin() + first,
                                      all.begin() + std::min(first + Tuning::RankingPageSize, total));
    int32_t rank = first;
    for (RankingEntry& entry : entries) entry.rank = ++rank;
    return {.entries = std::move(entries), .page = page, .pageSize = Tuning::RankingPageSize, .total = total};
}

SpyResult Spy(Call& call) {
    const auto target = Captain::Search(call, Text::Trim(call.arguments.Query("target")));
    Require(target.has_value(), NotFound, "Kaptan bulunamadı.");
    Require(target->Id() != call.Player().Id(), BadRequest, "Kendine casus gönderemezsin.");
    // An offline target gives a default result, with no position filled in.
    if (!call.presence.IsOnline(target->Id(), call.now)) return {};
    const WorldState world = Saves::LastPosition(*target).value_or(WorldState{});
    // The second map coordinate comes from positionZ; positionY is not reported.
    return {.online = true, .mapId = world.mapId, .coordinateX = world.positionX, .coordinateY = world.positionZ};
}

LogbookPage Logbook(Call& call) {
    const std::string category = call.arguments.Query("category");
    RequireValid(category.empty() || category == Category::Combat || category == Category::Quest ||
                 category == Category::Loot || category == Category::Economy);
    // Unlike Rankings, the page isn't pulled back: one beyond the end comes back empty, with
    // hasMore false.
    LogbookPage result{.page = RequestedPage(call)};

    // Two statements, so that each has its index. One row more than a page tells whether another page follows.
    constexpr Sql Everything = "SELECT id, gold, pearls, experience, category, title, details, map, at FROM ledger "
                               "WHERE captain = ?1 ORDER BY id DESC LIMIT ?3 OFFSET ?4";
    constexpr Sql OneCategory = "SELECT id, gold, pearls, experience, category, title, details, map, at FROM ledger "
                                "WHERE captain = ?1 AND category = ?2 ORDER BY id DESC LIMIT ?3 OFFSET ?4";
    // Both statements take the same four arguments. The numbered parameters let Everything ignore
    // ?2, the category, while ?3 and ?4 keep their places. The offset is multiplied in 64 bits
    // because a large page number would overflow 32.
    Rows row = call.database.Query(category.empty() ? Everything : OneCategory, call.Player().Id(), category,
                                   Tuning::LogbookPageSize + 1, int64_t{result.page} * Tuning::LogbookPageSize);
    while (row.Next())
        result.entries.push_back({row.Int64(0), row.Int64(1), row.Int64(2), row.Int(3), row.Text(4), row.Text(5),
                                  row.Text(6), row.Text(7), DateTime{row.Int64(8)}.ToIso()});
    result.hasMore = std::ssize(result.entries) > Tuning::LogbookPageSize;
    // Drops the extra row, which belongs to the next page. With pages of 20, 21 rows read means
    // that 20 are shown and more follow.
    if (result.hasMore) result.entries.pop_back();
    return result;
}

}
