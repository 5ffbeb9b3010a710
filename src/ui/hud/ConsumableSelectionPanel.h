#pragma once

#include "ui/hud/SelectionPanel.h"

namespace Galeborne::UI {

/// Lists powder, cebe and bonus maps; a click flips the switch, or sets sail for the map.
class ConsumableSelectionPanel final : public SelectionPanel {
public:
    ConsumableSelectionPanel();

private:
    std::vector<SelectionEntry> Entries(const Combat::MarketSystem& market) const override;
    bool ClosesOn(std::string_view itemId) const override;
};

}
