/*
 * Floats a chest at a fixed spot and pays it out once, to the ship that Spawn was given. Each
 * frame first checks for expiry or a lost collector, then moves the chest and measures the
 * distance to the ship. Coming within range leads to Collect, which rolls the loot, shares it
 * among the components that the ship has, and destroys the chest. Meanwhile OnGui draws a label
 * with the distance above it.
 */
#include "combat/AdmiralLootChest.h"

#include "combat/CannonBatterySystem.h"
#include "combat/Damageable.h"
#include "combat/MarketSystem.h"
#include "combat/PlayerProgression.h"
#include "combat/ShipInventory.h"
#include "combat/rules/NpcLoot.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshVisual.h"
#include "engine/graphics/Primitives.h"
#include "engine/graphics/Screen.h"
#include "engine/text/Text.h"
#include "presentation/FloatingDamageText.h"
#include "quests/QuestManager.h"
#include "ui/shell/LocalizedGUI.h"

#include <fmt/format.h>

namespace Galeborne::Combat {
namespace {

constexpr float FloatHeight = 0.8f;
// The swing to either side of FloatHeight: the chest moves between 0.64 and 0.96 above the
// position given to Spawn.
constexpr float BobHeight = 0.16f;
// Radians per second, as it feeds a sine: one full bob takes about 2.9 seconds.
constexpr float BobSpeed = 2.2f;
constexpr float DegreesPerSecond = 24;
constexpr float LabelHeight = 1.2f;
constexpr float HealChance = 0.55f;
constexpr int HeavyCannonLevel = 3;
constexpr float ToastSeconds = 6;
constexpr Color Gold{1, 0.76f, 0.2f, 1};
constexpr GuiStyle LabelStyle = Skin::Label.Sized(12).Bold().Aligned(Align::Center).Colored(Gold);

// The box is a child of the chest, so the bobbing and turning in OnFrame carry it along.
void AddBox(Entity& chest, std::string name, float height, Vec3 size, Color color) {
    Entity& box = Primitives::Create(Primitive::Cube, std::move(name), &chest);
    box.SetLocalPosition(Axis::Up * height);
    box.SetLocalScale(size);
    box.Get<MeshVisual>()->SetMaterial(Material::Lit(color));
}

/// Returns the health restored.
int MaybeHeal(Damageable* health) {
    // The draw comes last, so a dead or undamaged ship uses up no random number.
    if (!health || health->IsDead() || !health->IsDamaged() || Random::Value() >= HealChance) return 0;
    const float missing = health->MaximumHealth() - health->CurrentHealth();
    // Restores 8 to 18 percent of the maximum, but no more than is missing: with a maximum of
    // 1000, a roll of 0.1 and 40 missing, the heal is 40. Less than half a point missing rounds to
    // 0, and then nothing is restored or shown.
    const int heal = Math::RoundToInt(std::min(missing, health->MaximumHealth() * Random::Float(0.08f, 0.18f)));
    if (heal > 0) {
        health->RestoreHealth(static_cast<float>(heal));
        Presentation::FloatingDamageText::SpawnHealing(health, static_cast<float>(heal));
    }
    return heal;
}

// The short form for the ship's hold; powder and cebe appear only in ToastText.
std::string LootLine(const NpcLoot& loot, int heal, std::string_view cannon) {
    std::string line = fmt::format("Amiral sandığı: +{} demir, +{} zincir", loot.iron, loot.chain);
    if (loot.pearls > 0) line += fmt::format(", +{} inci", loot.pearls);
    if (heal > 0) line += fmt::format(", +{} HP", Text::Amount(heal));
    return fmt::format("{}, +1 {}", line, cannon);
}

std::string ToastText(const NpcLoot& loot, int heal, std::string_view cannon) {
    std::string extras;
    if (loot.pearls > 0) extras += fmt::format("  •  +{} İNCİ", loot.pearls);
    if (heal > 0) extras += fmt::format("  •  +{} HP", Text::Amount(heal));
    return fmt::format("AMİRAL GANİMETİ  •  +{} DEMİR  •  +{} ZİNCİR  •  +{} BARUT  •  +{} CEBE{}  •  +1 {}", loot.iron,
                       loot.chain, loot.powder, loot.cebe, extras, cannon);
}

}

void AdmiralLootChest::Spawn(Vec3 position, Entity* owner, int level) {
    if (!owner) return;
    auto& chest = Scene::Create("ADMIRAL_LOOT_CHEST").Add<AdmiralLootChest>();
    chest.collector = owner;
    // Clamped here, so that the loot roll and the choice of cannon work with a level from 1 to the
    // maximum.
    chest.level = std::clamp(level, 1, ProgressionRules::MaximumLevel);
    chest.expiresAt = Clock::Time() + Lifetime;
    // Stays fixed for the chest's whole life. OnFrame works out each position from it, so the
    // bobbing cannot add up to a drift.
    chest.basePosition = position + Axis::Up * FloatHeight;
    chest.Owner().SetPosition(chest.basePosition);
}

std::string_view AdmiralLootChest::CannonName(CannonType type) {
    return type == CannonType::Yagmaci ? "YAĞMACI TOPU" : "KALYON KIRAN";
}

void AdmiralLootChest::OnStart() {
    AddBox(Owner(), "ChestVisual", 0, {1.8f, 0.75f, 1.15f}, {0.55f, 0.25f, 0.055f, 1});
    // The band is taller and deeper than the chest, 0.82 against 0.75 and 1.2 against 1.15, so it
    // stands out from the wood instead of vanishing inside it.
    AddBox(Owner(), "GoldBand", 0.08f, {0.24f, 0.82f, 1.2f}, {1, 0.62f, 0.08f, 1});
}

void AdmiralLootChest::OnFrame() {
    // The return matters: the lines below dereference the collector.
    if (!collector || Clock::Time() >= expiresAt) return Owner().Destroy();
    Owner().SetPose(basePosition + Axis::Up * (std::sin(Clock::Time() * BobSpeed) * BobHeight),
                    Math::AngleAxis(DegreesPerSecond * Clock::DeltaTime(), Axis::Up) * Owner().Rotation());
    // Compares squares, so no root is needed: a ship 6 away on both flat axes gives 72, which is
    // within 81. The resting position is used, so the bobbing has no influence.
    if (Math::SquaredFlatDistance(basePosition, collector->Position()) <= CollectRange * CollectRange)
        Collect(*collector);
}

void AdmiralLootChest::OnGui() {
    const Camera* camera = Camera::Main();
    if (!collector || !camera) return;
    const Vec3 point = camera->ProjectToScreen(Owner().Position() + Axis::Up * LabelHeight);
    // A point behind the camera would otherwise be mirrored onto the screen.
    if (point.z <= 0) return;
    const float distance = glm::distance(Owner().Position(), collector->Position());
    // The projection counts y from the bottom and the GUI from the top: on a screen 1080 high, 900
    // becomes 180.
    UI::LocalizedGUI::Label(Rect::Centered({point.x, static_cast<float>(Screen::Height()) - point.y}, 200, 32),
                            fmt::format("AMİRAL SANDIĞI  •  {} m", Text::Number(distance, "0")), LabelStyle);
}

void AdmiralLootChest::Collect(Entity& ship) {
    // Rolled once and kept, so that the payout, the texts and the log agree on the amounts.
    const NpcLoot loot = NpcLoot::RollAdmiralChest(level);
    const int heal = MaybeHeal(ship.Get<Damageable>());
    // Levels 1 and 2 give a Yagmaci, level 3 and above a KalyonKiran.
    const CannonType cannon = level >= HeavyCannonLevel ? CannonType::KalyonKiran : CannonType::Yagmaci;

    // Each share depends only on its own component; a ship that lacks one misses that share and
    // still gets the others.
    if (auto* market = ship.Get<MarketSystem>()) market->GrantNpcLoot(loot.iron, loot.chain, loot.powder, loot.cebe);
    if (auto* progression = ship.Get<PlayerProgression>()) progression->AddPearls(loot.pearls);
    if (auto* battery = ship.Get<CannonBatterySystem>()) battery->AddCannons(cannon, 1, true);
    if (auto* hold = ship.Get<ShipInventory>()) hold->SetLastLoot(LootLine(loot, heal, CannonName(cannon)));
    if (auto* quests = ship.Get<Quests::QuestManager>()) {
        quests->RegisterTimedChestCollected();
        quests->ShowNotification(ToastText(loot, heal, CannonName(cannon)), Gold, ToastSeconds);
    }
    Log::Info("Amiral sandığı açıldı: SV.{}, {}, {} inci, {} HP", level,
              cannon == CannonType::Yagmaci ? "Yagmaci" : "KalyonKiran", loot.pearls, heal);
    // Without this the ship would still be in range on the next frame and collect again.
    Owner().Destroy();
}

}
