#pragma once

#include "local_backend/Call.h"
#include "online/backend/records/BattleRecords.h"

/// What fighting costs and earns.
namespace Galeborne::LocalBackend::Battles {

Online::ConsumeResponse Consume(Call& call);
Online::PurchaseResponse Grant(Call& call);
Online::NpcStats SinkNpc(Call& call);
Online::PvpState PvpRecord(Call& call);
Online::PvpSinkResponse SinkCaptain(Call& call);

/// Refuses a kind or a level that no computer-driven ship has.
void RequireNpc(int32_t npcType, int32_t npcLevel);

}
