#pragma once

#include "engine/core/Math.h"
#include "engine/core/Rect.h"

namespace Galeborne::UI {

/// The geometry of the market window, in design units from its top left corner.
class MarketLayout {
public:
    static constexpr float Width = 960;
    static constexpr float Height = 760;
    static constexpr float TabsX = 16, TabsY = 84, TabW = 109, TabH = 88, TabGap = 8;
    /// The list of products without a status panel; with one, it begins at `ViewYBelowStatus`.
    static constexpr float ViewX = 24, ViewY = 188, ViewW = 886, ViewH = 548;
    static constexpr float ViewYBelowStatus = 292;
    static constexpr float ScrollX = 922, ScrollW = 18;
    static constexpr float RowH = 126;
    static constexpr float RowGap = 10;
    static constexpr float RowStep = RowH + RowGap;

    static constexpr Rect Gold{24, 24, 230, 40};
    static constexpr Rect Pearl{654, 24, 230, 40};
    static constexpr Rect Close{896, 22, 44, 44};

    // Relative to a row.
    static constexpr Rect Quantity{526, 42, 124, 42};
    static constexpr Rect Price{660, 40, 76, 46};
    static constexpr Rect Buy{746, 40, 126, 46};

    // The status panel above the lists of the expansions, the cannons and the pirates.
    static constexpr Rect CannonCapacityPanel{24, 188, 886, 56};
    static constexpr Rect CannonCapacityBar{252, 201, 474, 30};
    static constexpr Rect CannonDiscardToggle{746, 198, 148, 36};
    static constexpr Rect CannonStatus{24, 246, 886, 34};

    static constexpr Rect Tab(int index) { return {TabsX + (TabW + TabGap) * float(index), TabsY, TabW, TabH}; }
    static constexpr Rect ProductViewport(bool hasStatusPanel) {
        return Rect::FromEdges(ViewX, hasStatusPanel ? ViewYBelowStatus : ViewY, ViewX + ViewW, ViewY + ViewH);
    }
    static constexpr Rect Track(Rect viewport) { return {ScrollX, viewport.y, ScrollW, viewport.height}; }
    /// A rectangle that is relative to a row, put in its place.
    static constexpr Rect In(Rect row, Rect part) { return part.Moved(row.x, row.y); }

    /// Where the window lies in a HUD of that size.
    static Rect Fit(float hudWidth, float hudHeight);
    static Vec2 ToLocal(Vec2 hudPoint, Rect window);
    static float CapacityRatio(int used, int capacity);

    static float MaxScrollInViewport(int rows, Rect viewport);
    static Rect ThumbInViewport(float offset, int rows, Rect viewport);
    /// The offset at which the thumb, held `grab` below its top, is under the pointer.
    static float DragInViewport(float pointerY, float grab, int rows, Rect viewport);
};

}
