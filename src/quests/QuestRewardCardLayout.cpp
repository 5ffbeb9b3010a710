/*
 * Places cards from left to right and starts a new row when the next one would not fit.
 */
#include "quests/QuestRewardCardLayout.h"

namespace Galeborne::Quests {

std::vector<Rect> QuestRewardCardLayout::Arrange(float width, std::span<const float> desiredWidths, float height,
                                                 float gap) {
    const float rowWidth = std::max(width, 1.0f);
    std::vector<Rect> cards;
    Vec2 cursor{};
    for (const float desired : desiredWidths) {
        const float cardWidth = Math::Clamp(desired, 1, rowWidth);
        // At width 100 and gap 10, cards of 45, 45 and 30 put two in the first row and the third
        // below. The 0.01 absorbs rounding in an exact fit.
        if (cursor.x > 0 && cursor.x + cardWidth > rowWidth + 0.01f) cursor = {0, cursor.y + height + gap};
        cards.emplace_back(cursor.x, cursor.y, cardWidth, height);
        cursor.x += cardWidth + gap;
    }
    return cards;
}

}
