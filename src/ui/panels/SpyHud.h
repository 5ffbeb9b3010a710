/*
 * Keeps what the window must remember between passes: the text typed, the message, the last report
 * and the running request.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "online/backend/records/ReportRecords.h"

namespace Galeborne::UI {

/// The spy report: whether another captain is online, and where that captain was last seen.
class SpyHud : public Component {
public:
    static constexpr float BaseWidth = 760;
    static constexpr float BaseHeight = 560;
    static constexpr float Margin = 36;

    static bool IsOpen() { return open; }
    static Rect FitBox(float width, float height);
    static bool IsSelfTarget(std::string_view target);
    static std::string_view SafeValue(std::string_view text);

    void Open();
    void Close();

private:
    void OnFrame() override;
    void OnGui() override;
    void OnDisable() override { Close(); }

    Routine Search();

    void DrawSearchRow();
    void DrawReport() const;

    // Shared by all instances, so that IsOpen can be asked without one.
    static inline bool open = false;

    std::string target;
    std::string message;
    // Empty from the start of a query until a report has been read.
    std::optional<Online::SpyResult> result;
    bool loading = false;
    Routine search;
};

}
