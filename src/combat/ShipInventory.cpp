/*
 * Keeps the goods in the ship's hold within its capacity, stores map pieces and whole maps, and
 * hands out the loot of sunken ships. A kill in local play arrives through the AnyKilled event and
 * pays into the market and progression components rather than the hold; network loot comes through
 * GrantNetworkNpcLoot and brings pearls only. Both leave a line of text in `lastLoot`.
 */
#include "combat/ShipInventory.h"

#include "combat/AdmiralLootChest.h"
#include "combat/Damageable.h"
#include "combat/MarketSystem.h"
#include "combat/PlayerProgression.h"
#include "combat/rules/NpcLoot.h"
#include "engine/core/Entity.h"
#include "engine/text/Text.h"
#include "world/NpcShipController.h"

#include <fmt/format.h>

namespace Galeborne::Combat {
namespace {

constexpr int GoldPerCargo = 50;

// Takes all or nothing: 5 out of a stock of 3 fails and leaves 3. A negative amount is refused
// because subtracting it would add stock; zero succeeds.
bool Take(int& stock, int amount) {
    if (amount < 0 || stock < amount) return false;
    stock -= amount;
    return true;
}

// Kinds with a zero amount are left out, so 4 iron and 2 pearls give "  +4 demir  +2 inci". The
// leading spaces set it off from the colon in HandleKill.
std::string Describe(const NpcLoot& loot) {
    const std::pair<int, std::string_view> parts[] = {{loot.iron, "demir"},
                                                      {loot.chain, "zincir"},
                                                      {loot.powder, "barut"},
                                                      {loot.cebe, "cebe"},
                                                      {loot.pearls, "inci"}};
    std::string text;
    for (const auto& [amount, name] : parts)
        if (amount != 0) text += fmt::format("  +{} {}", amount, name);
    return text;
}

}

void ShipInventory::OnCreate() {
    Damageable::AnyKilled.Subscribe(this, &ShipInventory::HandleKill);
}

void ShipInventory::RestoreState(int cargo, int cannon, int armor) {
    // Emptying first gives the restored goods the whole capacity.
    hold = {};
    AddTestItems(cargo, cannon, armor);
}

void ShipInventory::AddTestItems(int cargo, int cannon, int armor) {
    // Used() is read anew on each line, so earlier goods take room from later ones: with 10 free,
    // a request for 6, 6 and 3 stores 6, 4 and 0. The hold must never exceed its capacity, or the
    // upper bound would fall below zero.
    hold.cargo += std::clamp(cargo, 0, Capacity() - Used());
    hold.cannonParts += std::clamp(cannon, 0, Capacity() - Used());
    hold.armorPlates += std::clamp(armor, 0, Capacity() - Used());
}

void ShipInventory::RestoreMapFragments(int red, int blue, int green, int redMaps, int blueMaps, int greenMaps) {
    fragments = {std::max(red, 0), std::max(blue, 0), std::max(green, 0)};
    maps = {std::max(redMaps, 0), std::max(blueMaps, 0), std::max(greenMaps, 0)};
}

void ShipInventory::SetLastLoot(std::string_view message) {
    lastLoot = Text::IsBlank(message) ? NoLoot : message;
}

void ShipInventory::HandleKill(Damageable& victim, Damageable* killer) {
    const auto* npc = victim.Owner().Get<World::NpcShipController>();
    // The event reports the kills of others too; only an NPC ship sunk by this very ship pays out.
    if (!IsActive() || !npc || !killer || &killer->Owner() != &Owner()) return;

    if (npc->Archetype() == World::NpcArchetype::Admiral)
        AdmiralLootChest::Spawn(victim.Owner().Position(), &Owner(), npc->NpcLevel());
    // One roll serves both the grants and the message, so they agree. An admiral's chest comes on
    // top of it.
    const NpcLoot loot = NpcLoot::Roll(npc->Archetype(), npc->NpcLevel());
    if (auto* market = Owner().Get<MarketSystem>()) market->GrantNpcLoot(loot.iron, loot.chain, loot.powder, loot.cebe);
    if (auto* progression = Owner().Get<PlayerProgression>(); progression && loot.pearls != 0)
        progression->AddPearls(loot.pearls);
    lastLoot = npc->RoleName() + ":" + Describe(loot);
}

void ShipInventory::GrantNetworkNpcLoot(int pearls) {
    SetLastLoot(pearls > 0 ? fmt::format("NPC ganimeti: +{} inci", pearls) : "");
    if (auto* progression = Owner().Get<PlayerProgression>(); progression && pearls > 0) progression->AddPearls(pearls);
}

int ShipInventory::SellCargo(PlayerProgression& progression) {
    // The cargo is emptied before the reward is paid, so 3 units yield 150 gold once and a second
    // sale yields 0.
    const int gold = std::exchange(hold.cargo, 0) * GoldPerCargo;
    if (gold > 0) progression.AddReward(gold, 0);
    return gold;
}

bool ShipInventory::ConsumeCannonParts(int amount) {
    return Take(hold.cannonParts, amount);
}

bool ShipInventory::ConsumeArmorPlates(int amount) {
    return Take(hold.armorPlates, amount);
}

}
