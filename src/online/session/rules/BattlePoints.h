#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

/// What sinking another captain is worth.
namespace Galeborne::Online::BattlePoints {

/// Paid with every sinking that earns points.
inline constexpr int32_t SinkGold = 75;
inline constexpr int32_t SinkExperience = 35;
/// How long a sinking of the same captain counts against the next one.
inline constexpr int32_t RepeatWindowSeconds = 86400;

/// The base points: none on maps of levels 1 and 2, more for a stronger opponent.
[[nodiscard]] int32_t CalculateBattlePoints(int32_t attackerLevel, int32_t targetLevel, std::string_view mapId);
/// The base points in full, halved after one sinking within the window, and none after two.
[[nodiscard]] int32_t AfterRepeats(int32_t basePoints, size_t earlierSinks);

}
