#pragma once

#include "asset_builder/models/Sculpt.h"

namespace Galeborne::Models {

/// The colours that the islands share.
namespace Paint {
inline constexpr Color Timber = Color::Hex(0x8a5a30);
inline constexpr Color Planks = Color::Hex(0xbb8d55);
inline constexpr Color Thatch = Color::Hex(0xd9b25c);
inline constexpr Color Tiles = Color::Hex(0xc04c30);
inline constexpr Color Plaster = Color::Hex(0xf2e8d2);
inline constexpr Color Stone = Color::Hex(0xb9b09c);
inline constexpr Color Iron = Color::Hex(0x30333a);
inline constexpr Color Doorway = Color::Hex(0x211710);
inline constexpr Color Gold = Color::Hex(0xf7c948);
inline constexpr Color Flame = Color::Hex(0xffb43c);
}

// Each prop stands on `foot`. Those with a front face -z, towards the camera, until they are turned.

void Crate(Sculpt& sculpt, Vec3 foot, float size, float yaw);
/// A plain barrel, for decks and quays.
void Cask(Sculpt& sculpt, Vec3 foot, float height);
/// The barrel that floats on the sea, with pearls showing under its lid.
Sculpt BuildPearlBarrel();

void Palm(Sculpt& sculpt, Vec3 foot, float height, int seed);
void BroadleafTree(Sculpt& sculpt, Vec3 foot, float height, int seed);
void MangroveTree(Sculpt& sculpt, Vec3 foot, float height, int seed);
void DeadTree(Sculpt& sculpt, Vec3 foot, float height, int seed);
void Fern(Sculpt& sculpt, Vec3 foot, float size, int seed);
void Shrub(Sculpt& sculpt, Vec3 foot, float size, int seed);
void Coral(Sculpt& sculpt, Vec3 foot, float size, int seed);

void Hut(Sculpt& sculpt, Vec3 foot, float yaw);
void House(Sculpt& sculpt, Vec3 foot, float yaw, Vec3 size, Color walls, Color roof);
/// From `start`, at the height of its planks, towards the bearing.
void Pier(Sculpt& sculpt, Vec3 start, float bearing, float length);
void Rowboat(Sculpt& sculpt, Vec3 foot, float yaw);
void TreasureChest(Sculpt& sculpt, Vec3 foot, float yaw);
void Fire(Sculpt& sculpt, Vec3 foot, float size);
void Cannon(Sculpt& sculpt, Vec3 foot, float yaw, float size);
void Flagpole(Sculpt& sculpt, Vec3 foot, float height, Color color, Color stripe);
/// Steps that go down towards -z; `foot` is the ground under the top one.
void Stairs(Sculpt& sculpt, Vec3 foot, Vec3 size, Color color);
void Column(Sculpt& sculpt, Vec3 foot, float height, Color color);

/// A round tower with battlements; its floor is at `height`.
void RoundTower(Sculpt& sculpt, Vec3 foot, float radius, float height, Color stone);
void ConeRoof(Sculpt& sculpt, Vec3 eaves, float radius, Color color);
/// A wall with battlements between two points of equal height.
void Rampart(Sculpt& sculpt, Vec3 from, Vec3 to, float height, float thickness, Color stone);
/// An arched opening painted on a wall that faces -z.
void Archway(Sculpt& sculpt, Vec3 foot, Vec2 size, Color color);

}
