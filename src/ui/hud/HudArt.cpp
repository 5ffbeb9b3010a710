/*
 * Loads the HUD's pictures in one go and keeps them for the rest of the program. Get runs four
 * loaders on its first call, each filling its own fields of one HudArt, and then hands out the
 * same constant object. Ammunition pictures are not kept there but asked of Assets by type at each
 * call.
 */
#include "ui/hud/HudArt.h"

#include "combat/CannonProjectile.h"
#include "engine/graphics/Assets.h"
#include "ui/shell/PirateV2Theme.h"

namespace Galeborne::UI {

namespace {

void LoadQuickUseBar(HudArt& art) {
    art.hudNewFrame = Assets::LoadTexture("UI/HudNew/hudnew");
    art.hudAttackIcon = Assets::LoadTexture("UI/HudIcons/attack");
    art.hudStopIcon = Assets::LoadTexture("UI/HudIcons/stop");
    art.hudCannonballsIcon = Assets::LoadTexture("UI/HudIcons/cannonballs");
    art.hudConsumablesIcon = Assets::LoadTexture("UI/HudIcons/consumables");
    art.hudCaptureIcon = Assets::LoadTexture("UI/HudIcons/capture");
    art.hudCapture2Icon = Assets::LoadTexture("UI/HudIcons/capture2");
    art.hudRepairIcon = Assets::LoadTexture("UI/HudIcons/repair");
    art.hudRepair2Icon = Assets::LoadTexture("UI/HudIcons/repair2");
    if (art.hudNewFrame) return;
    art.navalConsumablesBank = Assets::LoadTexture("UI/NavalQuickHudV2/consumables_bank");
    art.navalAmmunitionBank = Assets::LoadTexture("UI/NavalQuickHudV2/ammunition_bank");
    art.navalShipFocus = Assets::LoadTexture("UI/NavalQuickHudV2/ship_focus");
    art.quickBarSlot = Assets::LoadTexture("UI/QuickBarV1/quickbar_slot");
}

void LoadFrames(HudArt& art) {
    art.hudPanelFrame = Assets::LoadTexture("UI/Hud/hud_panel_main");
    art.hudSmallPanelFrame = Assets::LoadTexture("UI/Hud/hud_panel_small");
    // The theme's loaders take a bare name, while Assets takes a path under UI. Mixing the two
    // forms up would look for the wrong picture.
    art.hudBarFrame = PirateV2Theme::LoadOrFallback("hud_bar_frame_alpha", "UI/Hud/hud_bar_frame");
    art.hudTooltipFrame = Assets::LoadTexture("UI/Hud/hud_tooltip");
    art.zoomScrollFrame = Assets::LoadTexture("UI/Hud/zoom_scroll_frame_v2");
    art.targetFrame = Assets::LoadTexture("UI/Hud/hedef_panel_bos_v1");
    art.minimapSkin = PirateV2Theme::Load("minimap_skin_v1");
    art.questTrackerFrame = PirateV2Theme::Load("hud_quest_tracker_v2");
    art.newCaptainMedal = Assets::LoadTexture("UI/StatusMedals/new_captain_3day");
}

void LoadPalettes(HudArt& art) {
    art.quickPowderIcon = Assets::LoadTexture("UI/ConsumableIcons/consumable_barut_barrels_v3");
    art.quickCebeIcon = Assets::LoadTexture("UI/ConsumableIcons/consumable_cebe_shield_v2");
    art.quickGreenMapIcon = Assets::LoadTexture("UI/MapFragments/map_fragment_green");
    art.quickBlueMapIcon = Assets::LoadTexture("UI/MapFragments/map_fragment_blue");
    art.quickRedMapIcon = Assets::LoadTexture("UI/MapFragments/map_fragment_red");
    art.ammoHeaderTexture = Assets::LoadTexture("UI/HudIcons/ammo_header");
    art.ammoRowTexture = Assets::LoadTexture("UI/HudIcons/ammo_row");
    art.ammoCloseTexture = Assets::LoadTexture("UI/HudIcons/close");
    art.ammoPanelV2 = PirateV2Theme::Load("ammo_vertical_panel");
    art.combatPopupV3 = Assets::LoadTexture("UI/CombatHudV3/popup_shell");
}

void LoadTouchButtons(HudArt& art) {
    art.iconAttack = Assets::LoadTexture("UI/CombatHudV3/icon_attack");
    art.iconStop = Assets::LoadTexture("UI/CombatHudV3/icon_stop");
    art.iconBoarding = Assets::LoadTexture("UI/CombatHudV3/icon_board");
    art.iconAmmunition = Assets::LoadTexture("UI/CombatHudV3/icon_ammo_select");
    art.iconRepair = Assets::LoadTexture("UI/CombatHudV3/icon_repair");
    art.iconConsumables = Assets::LoadTexture("UI/CombatHudV3/icon_consumables");
    art.iconRecenter = Assets::LoadTexture("UI/CombatHudV3/icon_recenter_ship");
}

}

const HudArt& HudArt::Get() {
    // A local static is initialised once, even if several threads arrive together. The first
    // caller waits for every load, touch buttons included, whatever the layout. A picture that was
    // missing then stays null, as nothing here tries again.
    static const HudArt loaded = [] {
        HudArt art;
        // The list deduces one function pointer type, so a new loader needs the same signature and
        // must be added here to run. The loaders do not read one another's fields, so their order
        // is free.
        for (const auto load : {LoadQuickUseBar, LoadFrames, LoadPalettes, LoadTouchButtons}) load(art);
        return art;
    }();
    return loaded;
}

TexturePtr HudArt::Ammunition(Combat::AmmunitionType type) {
    return Assets::LoadTexture(Combat::CannonProjectile::AmmunitionTexturePath(type));
}

}
