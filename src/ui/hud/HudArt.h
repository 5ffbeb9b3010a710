#pragma once

#include <string_view>

/// The pictures of the battle HUD, by resource path. Whatever is missing is skipped or has a plain stand-in.
namespace Galeborne::UI::HudArt {

using Path = std::string_view;

// The quick-use bar is drawn over its bars and sockets, and has openings for them.
inline constexpr Path HudNewFrame = "UI/HudNew/hudnew";
inline constexpr Path AttackSocket = "UI/HudIcons/attack";
inline constexpr Path StopSocket = "UI/HudIcons/stop";
inline constexpr Path BoardingSocket = "UI/HudIcons/capture";
inline constexpr Path BoardingReadySocket = "UI/HudIcons/capture2";
inline constexpr Path CannonballsSocket = "UI/HudIcons/cannonballs";
inline constexpr Path ConsumablesSocket = "UI/HudIcons/consumables";
inline constexpr Path RepairSocket = "UI/HudIcons/repair";
inline constexpr Path RepairIdleSocket = "UI/HudIcons/repair2";

// What stands in for the bar's picture.
inline constexpr Path NavalConsumablesBank = "UI/NavalQuickHudV2/consumables_bank";
inline constexpr Path NavalAmmunitionBank = "UI/NavalQuickHudV2/ammunition_bank";
inline constexpr Path NavalShipFocus = "UI/NavalQuickHudV2/ship_focus";
inline constexpr Path QuickBarSlot = "UI/QuickBarV1/quickbar_slot";

inline constexpr Path PanelFrame = "UI/Hud/hud_panel_main";
inline constexpr Path SmallPanelFrame = "UI/Hud/hud_panel_small";
inline constexpr Path BarFrame = "UI/Hud/hud_bar_frame";
inline constexpr Path ThemedBarFrame = "UI/PirateV2/hud_bar_frame_alpha";
inline constexpr Path TooltipFrame = "UI/Hud/hud_tooltip";
inline constexpr Path ZoomScrollFrame = "UI/Hud/zoom_scroll_frame_v2";
inline constexpr Path TargetFrame = "UI/Hud/hedef_panel_bos_v1";
inline constexpr Path MinimapSkin = "UI/PirateV2/minimap_skin_v1";
inline constexpr Path QuestTrackerFrame = "UI/PirateV2/hud_quest_tracker_v2";
inline constexpr Path NewCaptainMedal = "UI/StatusMedals/new_captain_3day";

// The fallback palettes.
inline constexpr Path AmmoHeader = "UI/HudIcons/ammo_header";
inline constexpr Path AmmoRow = "UI/HudIcons/ammo_row";
inline constexpr Path AmmoClose = "UI/HudIcons/close";
inline constexpr Path AmmoPanel = "UI/PirateV2/ammo_vertical_panel";
inline constexpr Path CombatPopup = "UI/CombatHudV3/popup_shell";

// The touch layout's buttons.
inline constexpr Path IconAttack = "UI/CombatHudV3/icon_attack";
inline constexpr Path IconStop = "UI/CombatHudV3/icon_stop";
inline constexpr Path IconBoarding = "UI/CombatHudV3/icon_board";
inline constexpr Path IconAmmunition = "UI/CombatHudV3/icon_ammo_select";
inline constexpr Path IconRepair = "UI/CombatHudV3/icon_repair";
inline constexpr Path IconConsumables = "UI/CombatHudV3/icon_consumables";
inline constexpr Path IconRecenter = "UI/CombatHudV3/icon_recenter_ship";

inline constexpr Path PowderIcon = "UI/ConsumableIcons/consumable_barut_barrels_v3";
inline constexpr Path CebeIcon = "UI/ConsumableIcons/consumable_cebe_shield_v2";
inline constexpr Path GreenMapIcon = "UI/MapFragments/map_fragment_green";
inline constexpr Path BlueMapIcon = "UI/MapFragments/map_fragment_blue";
inline constexpr Path RedMapIcon = "UI/MapFragments/map_fragment_red";

}
