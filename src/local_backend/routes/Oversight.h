#pragma once

#include "local_backend/Call.h"
#include "online/backend/records/AdminRecords.h"
#include "online/backend/records/CommonRecords.h"

/// Mutes, the operator's commands to the game server, and the audit trail.
namespace Galeborne::LocalBackend::Oversight {

inline constexpr std::string_view Teleport = "teleport";
inline constexpr std::string_view RefreshInventory = "refresh_inventory";

Online::ModerationState Moderation(Call& call);
/// Empties the captain's queue. The poll also shows that the captain is online.
Online::AdminCommandList TakeCommands(Call& call);
Online::SuccessResponse Audit(Call& call);
/// How many events the store holds above its ceiling, as their row ids tell.
int64_t Excess(Context& context);
/// Takes out the oldest of the events above the ceiling, `most` at most, and tells how many went.
int PushOut(Context& context, int most);

/// A command waits in the queue once at most: each only tells the game server to read something again.
void Queue(Context& context, const Captain& captain, std::string_view command);
void Unqueue(Context& context, const Captain& captain, std::string_view command);

}
