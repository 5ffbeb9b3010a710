#include "local_backend/routes/Oversight.h"

#include "local_backend/routes/Saves.h"

namespace Galeborne::LocalBackend::Oversight {

using namespace Online;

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
    if (Captain::ByPlayerId(call, event.playerId))
        call.database.Execute("INSERT OR IGNORE INTO audit_events (id, at, json) VALUES (?, ?, ?)", event.eventId,
                              call.now.ticks, Json::Write(event));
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
