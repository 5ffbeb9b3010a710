#pragma once

#include "local_backend/Call.h"
#include "online/backend/records/CrewRecords.h"
#include "online/backend/records/SkillRecords.h"

/// The pirates, their boardings, and the captain's skills.
namespace Galeborne::LocalBackend::Crews {

Online::CrewPurchaseResponse Purchase(Call& call);
Online::BoardingResponse Board(Call& call);
Online::Allocation Skills(Call& call);
Online::Allocation SpendSkill(Call& call);

}
