/*
 * Declares the drawing side of the fleet window: DrawFleetV3 is its one public drawing call, and
 * the private methods split that pass into a header, a confirmation and the separate pages. They
 * work on the controller and desk they are given and read the fleet's state through a const
 * reference.
 */
#pragma once

#include "social/FleetController.h"
#include "social/FleetDesk.h"

namespace Galeborne::Social {

/// Draws the contents of the fleet window for one GUI pass, in the window's own units.
class FleetWindow {
public:
    static constexpr float WindowWidth = 900;
    static constexpr float WindowHeight = 600;

    explicit FleetWindow(FleetController& controller)
        : controller(controller), desk(controller.Desk()), fleet(desk.state) {}

    void DrawFleetV3();

private:
    void DrawHeader();
    void DrawV3Confirmation();

    void DrawFleetPages();
    void DrawV3Overview();
    void DrawV3Members();
    void DrawMemberRow(const FleetMemberData& member, const Rect& row);
    void DrawV3Applications();
    void DrawApplicationDetail(const FleetApplicationData& application);
    void DrawV3Management();

    void DrawPagesWithoutFleet();
    void DrawV3Search();
    void DrawSearchRow(const Online::FleetSearchData& found, const Rect& row);
    void DrawV3FleetDetail(const Online::FleetSearchData& found);
    void DrawV3OwnApplications();
    void DrawV3Creation();

    [[nodiscard]] int MemberCount() const { return static_cast<int>(fleet.members.size()); }
    [[nodiscard]] int OnlineCount() const;

    FleetController& controller;
    // Members initialise in declaration order and fleet binds to desk.state, so desk must stay
    // above it.
    FleetDesk& desk;
    const FleetStateData& fleet;
};

}
