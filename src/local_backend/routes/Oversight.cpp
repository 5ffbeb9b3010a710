#include "local_backend/routes/Oversight.h"

#include "engine/core/LogThrottle.h"
#include "local_backend/Tuning.h"
#include "local_backend/routes/Saves.h"

namespace Galeborne::LocalBackend::Oversight {

using namespace Online;

namespace {

/// The newest events take the place of the oldest, so that no caller, however busy, fills the disk. Row ids grow
/// with each event, so those of the newest `AuditEvents` leave room for no more.
void Keep(Context& context, const std::string& eventId, const std::string& json) {
    Database& database = context.database;
    database.Execute("INSERT OR IGNORE INTO audit_events (id, at, json) VALUES (?, ?, ?)", eventId, context.now.ticks,
                     json);
    const int64_t oldestKept =
        database.Number("SELECT max(rowid) FROM audit_events").value_or(0) - Tuning::AuditEvents + 1;
    if (!database.Number("SELECT 1 FROM audit_events WHERE rowid < ? LIMIT 1", oldestKept)) return;
    database.Execute("DELETE FROM audit_events WHERE rowid < ?", oldestKept);
    LogThrottle::Peers().Warning("[EVENTS] The event store is full",
                                 "[EVENTS] The event store is full: it keeps the newest {} events, and the oldest go",
                                 Tuning::AuditEvents);
}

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
