#pragma once

namespace Galeborne::Quests {

/// Where the captain stands with the current story quest. The account snapshot stores the number.
enum class QuestState { Available = 0, Active = 1, ReadyToClaim = 2, Completed = 3 };

}
