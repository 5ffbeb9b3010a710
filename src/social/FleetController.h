#pragma once

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "social/rules/FleetRules.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Galeborne::Social {

struct FleetDesk;

/// Owns the local captain's fleet record, keeps it in step with the backend, carries out every fleet action and shows
/// the fleet window. Each action leaves its outcome in the desk's status.
class FleetController : public Component {
public:
    /// A text field of the fleet window has the keyboard.
    [[nodiscard]] static bool IsEditingText() { return editingText; }

    [[nodiscard]] bool IsPanelOpen() const { return open; }
    void OpenPanel();
    void ClosePanel();

    [[nodiscard]] FleetDesk& Desk() const { return *desk; }
    [[nodiscard]] const FleetStateData& State() const;
    [[nodiscard]] std::string StorageKey() const;
    [[nodiscard]] int32_t GetLocalRank() const;
    [[nodiscard]] bool HasPermission(FleetPermission permission) const;

    // These take their texts from the desk's forms.
    Task<> CreateFleet();
    Task<> LoadFleetSearch();
    Task<> SubmitV3Application();
    Task<> SaveFleetTexts();

    Task<> LoadOwnApplications();
    Task<> WithdrawV3Application(std::string fleetId);
    void ResolveApplication(const FleetApplicationData& application, bool accept);
    void CycleRank(const FleetMemberData& member);
    void Kick(const FleetMemberData& member);
    void LeaveFleet();
    Task<> Disband();
    void SetApplicationsOpen(bool value);

private:
    using DeskPtr = std::shared_ptr<FleetDesk>;

    void OnCreate() override;
    void OnFrame() override;
    void OnGui() override;

    void SwitchAccount();
    void Load();
    void Save();
    void Adopt(FleetStateData record);
    [[nodiscard]] bool IsCurrent(const DeskPtr& mine) const { return IsAlive() && mine == desk; }
    [[nodiscard]] bool RefuseWhilePending();
    Task<> LoadFromServer();
    Task<> RefreshFromServer();
    void RefreshLocalMember();
    void CreateLocalFleet(const std::string& name, const std::string& tag);
    Task<> RunFleetAction(std::string action, std::string targetPlayerId, int32_t rank, bool applicationsOpen,
                          std::string successText);

    void ReadKeys();

    static inline bool editingText = false;

    DeskPtr desk;
    bool open = false;
    /// Real time.
    double openedAt = 0;
    /// None until the stored position has been applied.
    std::optional<Rect> window;
};

}
