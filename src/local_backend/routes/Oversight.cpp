#include "local_backend/routes/Oversight.h"

#include "engine/core/LogThrottle.h"
#include "local_backend/Tuning.h"
#include "local_backend/routes/Saves.h"

#include <algorithm>

namespace Galeborne::LocalBackend::Oversight {

using namespace Online;

namespace {

/// Row ids grow with each event, so those of the newest `AuditEvents` leave room for no more.
int64_t OldestKept(Database& database) {
    return database.Number("SELECT max(rowid) FROM audit_events").value_or(0) - Tuning::AuditEvents + 1;
}

/// The newest events take the place of the oldest, so that no caller, however busy, fills the disk. One event in
/// pushes one out: a store that holds more than its ceiling sheds the rest in steps of their own.
void Keep(Context& context, const std::string& eventId, const std::string& json) {
    context.database.Execute("INSERT OR IGNORE INTO audit_events (id, at, json) VALUES (?, ?, ?)", eventId,
                             context.now.ticks, json);
    if (PushOut(context, 1) == 0) return;
    LogThrottle::Peers().Warning("[EVENTS] The event store is full",
                                 "[EVENTS] The event store is full: it keeps the newest {} events, and the oldest go",
                                 Tuning::AuditEvents);
}

}

int64_t Excess(Context& context) {
    const int64_t oldest = context.database.Number("SELECT min(rowid) FROM audit_events").value_or(0);
    return std::max<int64_t>(0, OldestKept(context.database) - oldest);
}

// One range of row ids, which costs a step no more than the rows that it takes.
int PushOut(Context& context, int most) {
    return context.database.Execute(
        "DELETE FROM audit_events WHERE rowid < min(?, (SELECT min(rowid) FROM audit_events) + ?)",
        OldestKept(context.database), most);
}

ModerationState Moderation(Call& call) {
    const auto state = call.Player().Load<ModerationState>();
    return DateTime::Parse(state.mutedUntil) > call.now ? state : ModerationState{};
}

AdminCommandList TakeCommands(Call& call) {
    const Captain& captain = call.Player();
    call.presence.Note(captain.Id(), call.now);

    AdminCommandList list;
    for (Rows row =
             call.database.Query("SELECT id, type FROM admin_commands WHERE captain = ? ORDER BY id", captain.Id());
         row.Next();) {
        const WorldState place =
            row.Text(1) == Teleport ? Saves::LastPosition(captain).value_or(WorldState{}) : WorldState{};
        list.commands.push_back({row.Int64(0), row.Text(1), place.mapId, place.positionX, place.positionY,
                                 place.positionZ, place.rotationY});
    }
    if (!list.commands.empty()) call.database.Execute("DELETE FROM admin_commands WHERE captain = ?", captain.Id());
    return list;
}

SuccessResponse Audit(Call& call) {
    const auto event = call.Body<ServerEventBody>();
    RequireValid(!event.eventId.empty() && !event.playerId.empty());
    const std::string json = Json::Write(event);
    RequireValid(json.size() <= Tuning::MaximumAuditEventBytes);
    if (Captain::ByPlayerId(call, event.playerId)) Keep(call, event.eventId, json);
    return {true};
}

void Queue(Context& context, const Captain& captain, std::string_view command) {
    context.database.Execute("INSERT OR IGNORE INTO admin_commands (captain, type) VALUES (?, ?)", captain.Id(),
                             command);
}

void Unqueue(Context& context, const Captain& captain, std::string_view command) {
    context.database.Execute("DELETE FROM admin_commands WHERE captain = ? AND type = ?", captain.Id(), command);
}

}
