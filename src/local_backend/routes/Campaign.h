#pragma once

#include "local_backend/Call.h"
#include "online/backend/records/QuestRecords.h"

/// The story quests and the two daily hunts.
namespace Galeborne::LocalBackend::Campaign {

Online::QuestState State(Call& call);
Online::QuestState Accept(Call& call);
Online::QuestEventResponse Report(Call& call);

}
