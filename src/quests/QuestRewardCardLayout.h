#pragma once

#include "engine/core/Rect.h"

#include <span>
#include <vector>

namespace Galeborne::Quests {

/// Sets cards of one height in rows, wrapping like words.
class QuestRewardCardLayout {
public:
    static std::vector<Rect> Arrange(float width, std::span<const float> desiredWidths, float height, float gap);
};

}
