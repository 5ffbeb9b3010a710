#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Rect.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Galeborne::Online {
class NetworkPlayerAvatar;
}

namespace Galeborne::Quests {

/// Leads a new captain through the first eleven steps, on a private sea that the server makes for them.
/// Only completion is kept: whoever leaves halfway starts over.
class NewCaptainTutorial : public Component {
public:
    enum Step {
        Welcome,
        Sail,
        Zoom,
        SelectTarget,
        Fire,
        CeaseFire,
        SinkPirate,
        Repair,
        OpenJournal,
        OpenMarket,
        MapTransitionStep,
        /// Also the stored value of a finished tutorial.
        StepCount
    };

    [[nodiscard]] bool IsActive() const { return active; }
    [[nodiscard]] int CurrentStep() const { return step; }
    [[nodiscard]] bool HasCompletedForCurrentAccount() const;
    /// Records that the signed-in account finished the tutorial on some device.
    static void RestoreCompletion();
    void Restart(bool replayIntro = true);
    void NotifyTutorialNpcSunk() { tutorialNpcSunk = true; }
    /// The server took the ship out of the instance: after the last step, or because an operator moved it.
    void NotifyInstanceClosed();

    /// Whether a tap at this point, in HUD units, belongs to the guide.
    [[nodiscard]] bool BlocksMobilePointer(Vec2 point) const;
    /// The same for the layout in use, so that a click on the guide does not steer the ship.
    [[nodiscard]] bool BlocksPointer(Vec2 point) const;
    /// In HUD units, below the guide and its frame; 0 while it is not shown.
    [[nodiscard]] float GuideBottom() const;

    static std::string_view MobileInstruction(int currentStep);
    /// Where the guide stands while no window is in its way.
    static Rect TutorialPanel(bool mobile);
    /// In the panel's bottom right corner, as wide as its caption needs.
    [[nodiscard]] Rect ActionButtonRect(Rect panel) const;
    static Rect TransitionGuide(Rect panel, bool mobile);

    void OnFrame() override;
    void OnGui() override;
    void OnFocus(bool focused) override;
    void OnDisable() override;

private:
    static constexpr double TutorialTransitionDuration = 3;

    /// The closing countdown, during which the ship must lie still.
    struct Crossing {
        double startedAt = 0;
        Vec3 position{};
    };

    bool FollowAccount();
    Online::NetworkPlayerAvatar* FollowAvatar();
    void LoadAccount();
    void ResetRun();
    void ArriveInInstance();
    void FinishIntro(const std::string& viewer, bool acknowledged);
    void CancelIntro();
    void PrepareStep();
    [[nodiscard]] bool IsStepDone() const;
    void Advance();
    void ContinueFromButton();
    void UpdateTutorialTransition();
    void StartTutorialTransition();
    [[nodiscard]] float DistanceToBorder() const;

    [[nodiscard]] bool ShouldDrawGuide() const;
    /// The panel as it is drawn: beside an open window, and then as tall as the step's instruction needs. None while
    /// the window leaves no room beside it, for over the window the panel would hide the window's controls.
    [[nodiscard]] std::optional<Rect> PlacedPanel(bool mobile) const;
    [[nodiscard]] Rect GuidePanel(bool mobile) const { return PlacedPanel(mobile).value_or(TutorialPanel(mobile)); }
    /// The region-change box as it is drawn.
    [[nodiscard]] Rect TransitionBox(Rect panel, bool mobile) const;
    [[nodiscard]] Rect KeptClearOfHud(const Rect& wanted, bool mobile) const;
    [[nodiscard]] std::string Heading() const;
    [[nodiscard]] std::string_view ActionCaption() const;
    [[nodiscard]] float HeadingHeight(float width) const;
    /// The wood that the heading is written on, however many lines the heading takes at this width.
    [[nodiscard]] float HeaderHeight(float width) const;
    [[nodiscard]] float InstructionTop(float width) const;
    [[nodiscard]] std::string Instruction(bool mobile) const;
    [[nodiscard]] bool GuideContains(Vec2 point, bool mobile) const;
    bool ReadActionPointer();
    void DrawTransitionGuide(Rect box, bool mobile);

    std::string accountId;
    int step = Welcome;
    bool active = false;
    bool instanceReady = false;
    /// The captain stays where the server took them: the run asks for no instance until it starts over.
    bool letGo = false;
    /// Empty until a connection is seen; afterwards it may read as null when that connection has gone.
    std::optional<Handle<Online::NetworkPlayerAvatar>> connectedAvatar;
    double nextInstanceRequest = 0;
    double nextTargetRequest = 0;

    bool tutorialNpcSunk = false;
    Vec3 startingPosition{};
    float startingZoom = 0;
    float tutorialBorderX = 0;
    std::optional<Crossing> crossing;

    bool introAttempted = false;
    bool ownsIntro = false;

    /// Where a press on the action button began, in screen pixels, while it may still become a click.
    std::optional<Vec2> actionPointerStart;
    int64_t actionHandledFrame = -1;
};

}
