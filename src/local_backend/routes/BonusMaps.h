#pragma once

#include "local_backend/Call.h"
#include "online/backend/records/BonusMapRecords.h"
#include "online/backend/records/CommonRecords.h"

/// Runs through a bonus map: one map buys one run, and each wave pays once.
namespace Galeborne::LocalBackend::BonusMaps {

Online::BonusMapResponse Enter(Call& call);
Online::BonusMapResponse CompleteWave(Call& call);
Online::SuccessResponse Abandon(Call& call);

}
