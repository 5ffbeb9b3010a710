/*
 * Shows short-lived numbers over ships and towers that are damaged or healed. Spawn and
 * SpawnHealing both end in Show, which builds an entity with a caption and perhaps an icon;
 * OnLateFrame then lifts, fades and destroys it. Two maps keyed by target carry state between
 * calls: one stacks quick hits above each other, the other holds an icon queued before the damage
 * arrives. QueueIcon must therefore come before the Spawn it belongs to.
 */
#include "presentation/FloatingDamageText.h"

#include "combat/Damageable.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Assets.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SpriteVisual.h"
#include "engine/graphics/TextVisual.h"
#include "engine/text/Text.h"
#include "ui/shell/GameSettings.h"
#include "world/FleetTowerTarget.h"

#include <unordered_map>

namespace Galeborne::Presentation {

using Combat::Damageable;

namespace {

constexpr float StackSeconds = 0.42f;
constexpr int StackHeight = 6;
constexpr float RiseSpeed = 1.25f;
constexpr int FontSize = 72;
constexpr int TextOrder = 40;

struct Look {
    const char* Name;
    const char* Prefix;
    float CharacterSize;
    Color Tint;
};

/// In the order of FloatingDamageText::Kind.
constexpr Look Looks[] = {
    {"DamageText", "", 0.088f, {1, 0.28f, 0.2f}},
    {"CriticalDamageText", "", 0.11f, {1, 0.82f, 0.08f}},
    {"HealingText", "+", 0.098f, {0.18f, 1, 0.38f}},
};

struct StackState {
    double Time = 0;
    int Index = 0;
};

std::unordered_map<Handle<Damageable>, StackState> Stacks;
// Entries have no time limit: an icon waits until the target's next Spawn or until the target is
// destroyed.
std::unordered_map<Handle<Damageable>, CombatDamageIcon> PendingIcons;

// A handle turns false once its target is gone. Without this sweep the maps would keep an entry
// for every target ever hit.
template <class Map>
void ForgetDestroyedTargets(Map& map) {
    std::erase_if(map, [](const auto& entry) { return !entry.first; });
}

/// How far towards the camera a number stands. A tower is tall and thick enough to hide one that rises on its axis.
float StandOff(const Damageable& target) {
    return target.Owner().Get<World::FleetTowerTarget>() ? 4.0f : 0.38f;
}

// Each hit renews the time, so a steady stream keeps climbing. Hits at 10.0, 10.3 and 10.6 s get
// 0, 1 and 2; the next at 11.1 s comes after a gap of 0.5 s and starts again at 0. After 5 the
// index wraps to 0.
int NextStackIndex(Damageable& target) {
    ForgetDestroyedTargets(Stacks);
    StackState& stack = Stacks[&target];
    const double now = Clock::PreciseTime();
    stack.Index = now - stack.Time < StackSeconds ? (stack.Index + 1) % StackHeight : 0;
    stack.Time = now;
    return stack.Index;
}

}

void FloatingDamageText::Spawn(Damageable* target, float amount, bool critical) {
    // Taken out before Show can return early, so an icon from a hit that shows no number can't
    // turn up on a later one.
    const auto queued = PendingIcons.extract(target);
    Show(target, amount, critical ? Kind::Critical : Kind::Damage, queued ? queued.mapped() : CombatDamageIcon::None);
}

void FloatingDamageText::SpawnHealing(Damageable* target, float amount) {
    Show(target, amount, Kind::Healing, CombatDamageIcon::None);
}

void FloatingDamageText::QueueIcon(Damageable* target, CombatDamageIcon icon) {
    // None leaves an icon that is already queued in place; any other icon replaces it.
    if (!target || icon == CombatDamageIcon::None) return;
    ForgetDestroyedTargets(PendingIcons);
    PendingIcons[target] = icon;
}

void FloatingDamageText::Show(Damageable* target, float amount, Kind kind, CombatDamageIcon icon) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // amounts.
    if (!(amount > 0) || !target || !UI::GameSettings::DamageNumbers()) return;
    const Look& look = Looks[static_cast<size_t>(kind)];
    Entity& entity = Scene::Create(look.Name);
    auto& number = entity.Add<FloatingDamageText>();
    number.facingCamera = Camera::Main();

    // Index 0 starts 2.75 above the target and index 5 starts at 5.25.
    Vec3 position = target->Owner().Position() + Axis::Up * (2.75f + 0.5f * float(NextStackIndex(*target)));
    if (number.facingCamera) {
        const Entity& camera = number.facingCamera->Owner();
        position += camera.Right() * Random::Float(-0.2f, 0.2f) - camera.Forward() * StandOff(*target);
        entity.SetRotation(camera.Rotation());
    }
    entity.SetPosition(position);

    number.label = &entity.Add<TextVisual>();
    // Rounding up means that a hit of 0.2 reads as 1, never as 0.
    number.label->SetCaption(look.Prefix + Text::Amount(std::ceil(double(amount))), FontSize, look.CharacterSize);
    number.label->SortingOrder = TextOrder;
    number.label->Tint = number.baseColor = look.Tint;
    if (icon != CombatDamageIcon::None) number.AddIcon(icon);
}

void FloatingDamageText::AddIcon(CombatDamageIcon icon) {
    const bool powder = icon == CombatDamageIcon::Powder;
    const TexturePtr texture = Assets::LoadTexture(powder ? "UI/ConsumableIcons/consumable_barut_barrels_v3"
                                                          : "UI/ConsumableIcons/consumable_cebe_shield_v2");
    if (!texture) return;
    Entity& entity = Scene::Create(powder ? "PowderIcon" : "CebeIcon", &Owner());
    // The icon is a child of the number, so it rises and turns with it. Powder sits on the left
    // and Cebe on the right.
    entity.SetLocalPosition({powder ? -1.22f : 1.22f, 0, -0.01f});
    entity.SetLocalScale(Vec3(0.54f));
    iconRenderer = &entity.Add<SpriteVisual>();
    iconRenderer->SetPicture(texture, static_cast<float>(texture->Width()));
    iconRenderer->SortingOrder = TextOrder + 1;
}

void FloatingDamageText::OnLateFrame() {
    age += Clock::DeltaTime();
    if (!facingCamera) facingCamera = Camera::Main();
    if (facingCamera) Owner().SetRotation(facingCamera->Owner().Rotation());
    Owner().SetPosition(Owner().Position() + Axis::Up * (RiseSpeed * Clock::DeltaTime()));

    // Fading starts at 0.42 × 1.2 s, about 0.5 s. At 0.852 s the age fraction is 0.71, which gives
    // an alpha of 0.5.
    const float alpha = 1 - Math::InverseLerp(FadeStart, 1, age / Lifetime);
    label->Tint = baseColor.WithAlpha(alpha);
    if (iconRenderer) iconRenderer->Tint = Colors::White.WithAlpha(alpha);
    if (age >= Lifetime) Owner().Destroy();
}

}
