#pragma once

#include "ui/hud/SelectionPanel.h"

namespace Galeborne::UI {

/// Lists the shot in stock; a click loads the guns with it.
class AmmoSelectionPanel final : public SelectionPanel {
public:
    AmmoSelectionPanel();

private:
    std::vector<SelectionEntry> Entries(const Combat::MarketSystem& market) const override;
    bool ClosesOn(std::string_view /*itemId*/) const override { return true; }
};

}
