#pragma once

#include "local_backend/Call.h"
#include "online/backend/records/LoginRewardRecords.h"

/// One reward for each UTC day on which the captain comes to claim it.
namespace Galeborne::LocalBackend::LoginRewards {

Online::LoginRewardCalendar Calendar(Call& call);
Online::LoginRewardReceipt Claim(Call& call);

}
