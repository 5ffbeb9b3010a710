#pragma once

#include "local_backend/Call.h"
#include "online/backend/records/CommonRecords.h"
#include "online/backend/records/FleetRecords.h"

/// Fleets, their members and their applications. Every permission is enforced here.
namespace Galeborne::LocalBackend::Fleets {

/// An inactive record for a captain without a fleet.
Social::FleetStateData Own(Call& call);
Online::FleetSearchResponse Search(Call& call);
Online::FleetOwnApplicationsResponse OwnApplications(Call& call);

Online::FleetMutationResponse Found(Call& call);
Social::FleetStateData Act(Call& call);
Online::FleetMutationResponse Donate(Call& call);
Social::FleetStateData Edit(Call& call);
Online::SuccessResponse Apply(Call& call);
Online::SuccessResponse Withdraw(Call& call);

}
