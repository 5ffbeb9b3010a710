#pragma once

#include "local_backend/Call.h"
#include "online/backend/records/EconomyRecords.h"

/// Shot, consumables, cannons and the shipyard.
namespace Galeborne::LocalBackend::Market {

Online::PurchaseResponse Purchase(Call& call);
Online::PurchaseResponse CannonAction(Call& call);
Online::UpgradeResponse Upgrade(Call& call);

}
