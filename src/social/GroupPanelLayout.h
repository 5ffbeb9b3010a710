/*
 * Fixes where the parts of the party window are drawn, with a margin of 32 on both sides of its
 * 440 width.
 */
#pragma once

#include "engine/core/Rect.h"

namespace Galeborne::Social {

/// The rectangles of the party window, in its own units.
struct GroupPanelLayout {
    static constexpr float Width = 440;
    static constexpr float Height = 520;
    static constexpr float InvitationHeight = 290;
    static constexpr float RowStep = 44;
    static constexpr Rect Row{0, 0, 356, 40};

    static constexpr Rect Title{32, 44, 320, 30};
    static constexpr Rect Close{368, 40, 40, 34};
    static constexpr Rect Rule{32, 78, 376, 1};
    static constexpr Rect Status{32, 460, 376, 40};

    // This pair covers the same area as the name field with the member list and as the invitation
    // below, so only one of the three sets can be shown at a time.
    static constexpr Rect Explanation{32, 104, 376, 216};
    static constexpr Rect Create{132, 352, 176, 48};

    static constexpr Rect NameLabel{32, 84, 376, 24};
    static constexpr Rect NameInput{32, 112, 376, 44};
    static constexpr Rect Invite{32, 172, 176, 48};
    static constexpr Rect Leave{232, 172, 176, 48};
    static constexpr Rect MemberTitle{32, 236, 376, 24};
    static constexpr Rect Members{32, 268, 376, 176};

    static constexpr Rect Inviter{32, 90, 376, 68};
    static constexpr Rect Countdown{32, 157, 376, 24};
    static constexpr Rect CountdownBar{32, 190, 376, 3};
    static constexpr Rect Accept{32, 212, 180, 44};
    static constexpr Rect Reject{228, 212, 180, 44};

    // The last row needs no gap after it: 3 rows give 3 * 44 - 4 = 128. No rows would give -4,
    // hence the floor of 0.
    [[nodiscard]] static constexpr float ContentHeight(size_t rows) {
        return std::max(0.0f, static_cast<float>(rows) * RowStep - (RowStep - Row.height));
    }
};

}
