/*
 * Answers the read-only requests about fleets: the captain's own fleet, a search for fleets to
 * join, and the captain's open applications. Own finds the fleet through the membership and fills
 * in members, ledger and, for ranks that may accept them, applications. Results are read by column
 * position, so a change to a SELECT list has to be matched where its rows are read.
 */
#include "local_backend/routes/Fleets.h"

#include "engine/text/Text.h"
#include "online/session/rules/PvpRanks.h"
#include "social/rules/FleetRules.h"

namespace Galeborne::LocalBackend::Fleets {

using namespace Online;
using namespace Social;

namespace {

// The left join keeps captains who have no PvpState document yet; an inner join would drop them
// from the list. Higher ranks come first, then those who joined earlier, and the id settles ties
// so that the order does not vary between calls.
std::vector<FleetMemberData> Members(Call& call, std::string_view fleetId) {
    Rows row = call.database.Query(
        "SELECT c.id, c.guid, c.name, m.joined_at, w.level, p.json ->> 'permanentPoints', m.rank FROM fleet_members m "
        "JOIN captains c ON c.id = m.captain JOIN wallets w ON w.captain = c.id "
        "LEFT JOIN documents p ON p.captain = c.id AND p.kind = ? WHERE m.fleet = ? ORDER BY m.rank DESC, m.joined_at, "
        "c.id",
        DocumentKind<PvpState>, fleetId);
    std::vector<FleetMemberData> members;
    while (row.Next()) {
        // The caller counts as online without asking the presence, since this very request shows
        // that they are.
        const bool online = row.Int64(0) == call.Player().Id() || call.presence.IsOnline(row.Int64(0), call.now);
        members.push_back({.playerId = row.Text(1),
                           .nickname = row.Text(2),
                           .joinedUtc = DateTime{row.Int64(3)}.ToIso(),
                           .level = row.Int(4),
                           .battleRank = PvpRanks::RankFor(row.Int(5)),
                           .rank = row.Int(6),
                           .online = online});
    }
    return members;
}

// Oldest application first, with the captain's id to settle equal times. As with the members, the
// left join keeps applicants without a PvpState document.
std::vector<FleetApplicationData> Applications(Context& context, std::string_view fleetId) {
    Rows row = context.database.Query(
        "SELECT c.guid, c.name, a.message, a.at, w.level, p.json ->> 'permanentPoints' FROM fleet_applications a "
        "JOIN captains c ON c.id = a.captain JOIN wallets w ON w.captain = c.id "
        "LEFT JOIN documents p ON p.captain = c.id AND p.kind = ? WHERE a.fleet = ? ORDER BY a.at, c.id",
        DocumentKind<PvpState>, fleetId);
    std::vector<FleetApplicationData> applications;
    while (row.Next())
        applications.push_back({.playerId = row.Text(0),
                                .nickname = row.Text(1),
                                .message = row.Text(2),
                                .createdUtc = DateTime{row.Int64(3)}.ToIso(),
                                .level = row.Int(4),
                                .battleRank = PvpRanks::RankFor(row.Int(5))});
    return applications;
}

// Returns the whole ledger in the order of its ids. The times are formatted to the minute for
// display, unlike the ISO times of members and applications. The values fill the record by
// position, so their order has to follow its fields.
std::vector<FleetTransactionData> Transactions(Context& context, std::string_view fleetId) {
    Rows row = context.database.Query(
        "SELECT actor, description, at, gold, pearls FROM fleet_ledger WHERE fleet = ? ORDER BY id", fleetId);
    std::vector<FleetTransactionData> lines;
    while (row.Next())
        lines.push_back(
            {row.Text(0), row.Text(1), DateTime{row.Int64(2)}.Format("yyyy-MM-dd HH:mm"), row.Int(3), row.Int(4)});
    return lines;
}

}

FleetStateData Own(Call& call) {
    Rows row = call.database.Query(
        "SELECT f.applications_open, f.id, f.name, f.tag, f.description, f.announcement, f.emblem, f.gold, "
        "f.pearls, m.rank FROM fleet_members m JOIN fleets f ON f.id = m.fleet WHERE m.captain = ?",
        call.Player().Id());
    // A captain without a fleet gets a default answer, in which active is not set; that is how the
    // two cases are told apart.
    if (!row.Next()) return {};
    FleetStateData fleet{.active = true,
                         .applicationsOpen = row.Int(0) != 0,
                         .fleetId = row.Text(1),
                         .name = row.Text(2),
                         .tag = row.Text(3),
                         .description = row.Text(4),
                         .announcement = row.Text(5),
                         .emblemIndex = row.Int(6),
                         .treasuryGold = row.Int(7),
                         .treasuryPearls = row.Int(8)};
    fleet.members = Members(call, fleet.fleetId);
    fleet.transactions = Transactions(call, fleet.fleetId);
    // Column 9 is the caller's own rank in the fleet, read from the first query, so that row has
    // to stay in place until here. A member without the permission gets an empty list and no
    // error.
    if (FleetRules::HasPermission(row.Int(9), FleetPermission::AcceptApplications))
        fleet.applications = Applications(call, fleet.fleetId);
    return fleet;
}

// The window says of every fleet it lists that it takes applications, so the others are left out.
FleetSearchResponse Search(Call& call) {
    // The query is trimmed and turned into a key in the same way as other names, to be compared
    // with name_key and tag_key. It may match anywhere in the name or tag, and instr takes % and _
    // as plain characters, which LIKE would not. ?1 is bound once and used twice. The largest
    // fleets come first, so the limit cuts off the smaller ones.
    Rows row =
        call.database.Query("SELECT id, name, tag, description, emblem, (SELECT count(*) FROM fleet_members WHERE "
                            "fleet = fleets.id) members "
                            "FROM fleets WHERE applications_open AND (instr(name_key, ?1) OR instr(tag_key, ?1)) ORDER "
                            "BY members DESC, name_key LIMIT ?2",
                            Captain::KeyOf(Text::Trim(call.arguments.Query("query"))), Tuning::FleetSearchResults);
    FleetSearchResponse found;
    while (row.Next())
        found.fleets.push_back({row.Text(0), row.Text(1), row.Text(2), row.Text(3), row.Int(4), row.Int(5)});
    return found;
}

// Covers applications to several fleets at once, newest first, whereas a fleet sees its applicants
// oldest first. The emblem is selected last because the record is filled by position.
FleetOwnApplicationsResponse OwnApplications(Call& call) {
    Rows row = call.database.Query("SELECT f.id, f.name, f.tag, a.at, f.emblem FROM fleet_applications a "
                                   "JOIN fleets f ON f.id = a.fleet WHERE a.captain = ? ORDER BY a.at DESC",
                                   call.Player().Id());
    FleetOwnApplicationsResponse own;
    while (row.Next())
        own.applications.push_back({row.Text(0), row.Text(1), row.Text(2), DateTime{row.Int64(3)}.ToIso(), row.Int(4)});
    return own;
}

}
