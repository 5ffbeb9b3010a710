#pragma once

#include "combat/rules/CombatTypes.h"
#include "engine/graphics/Texture.h"

namespace Galeborne::UI {

/// The pictures of the battle HUD. A missing one is null, and is skipped or has a plain stand-in.
struct HudArt {
    /// The quick-use bar is drawn over its bars and sockets, and has openings for them.
    TexturePtr hudNewFrame;
    TexturePtr hudAttackIcon, hudStopIcon, hudCannonballsIcon, hudConsumablesIcon;
    /// The second of each pair shows a target that can be boarded, and a hull that needs no repair.
    TexturePtr hudCaptureIcon, hudCapture2Icon, hudRepairIcon, hudRepair2Icon;
    /// What stands in for the bar's picture.
    TexturePtr navalConsumablesBank, navalAmmunitionBank, navalShipFocus, quickBarSlot;

    TexturePtr hudPanelFrame, hudSmallPanelFrame, hudBarFrame, hudTooltipFrame;
    TexturePtr zoomScrollFrame, targetFrame, minimapSkin, questTrackerFrame, newCaptainMedal;
    TexturePtr quickPowderIcon, quickCebeIcon, quickGreenMapIcon, quickBlueMapIcon, quickRedMapIcon;

    /// The fallback palettes.
    TexturePtr ammoHeaderTexture, ammoRowTexture, ammoCloseTexture, ammoPanelV2, combatPopupV3;
    /// The touch layout's buttons.
    TexturePtr iconAttack, iconStop, iconBoarding, iconAmmunition, iconRepair, iconConsumables, iconRecenter;

    /// Loaded on first use.
    static const HudArt& Get();
    /// Basic shot's for a number that names no type.
    static TexturePtr Ammunition(Combat::AmmunitionType type);
};

}
