/*
 * Times one server tick of pose updates and fails if they take too many bytes. Every ship has a
 * PoseSender, which is told a first pose by Jump and then advanced once a tick; the steps it
 * yields are packed into one PoseBatch, whose size is added up.
 */
#include "engine/core/Random.h"
#include "engine/net/Pose.h"

#include <benchmark/benchmark.h>

using namespace Galeborne;
using namespace Galeborne::Net;

namespace {

constexpr double Tick = 1.0 / 15;
constexpr double BudgetBytesPerObject = 9;

struct Ship {
    NetId id;
    float phase;
    PoseSender sender{{}};
};

Pose Circling(float phase, double time) {
    // Four degrees a second on a circle of radius 120 is about 8.4 units a second, or 0.56 a tick.
    const float heading = phase + static_cast<float>(time) * 4;
    const Quat rotation = Math::Euler(0, heading, 0);
    return {rotation * Vec3(-120, 0.52f, 0), rotation};
}

/// One tick's pose update for one client that sees `range(0)` sailing ships, whose ids lie up to `range(1)` apart.
void PoseUpdate(benchmark::State& state) {
    RandomStream random(1);
    // A server that has been up for a day.
    double now = 86'400;
    std::vector<Ship> ships;
    for (NetId id = 0; std::ssize(ships) < state.range(0);) {
        // The gap is at least 1, so ids strictly rise. With an `id_gap` of 1 they are 1, 2, 3 and
        // so on.
        id += static_cast<NetId>(random.Int(1, static_cast<int>(state.range(1)) + 1));
        Ship& ship = ships.emplace_back(Ship{id, random.Float(0, 360)});
        (void)ship.sender.Jump(Circling(ship.phase, now), now);
    }

    double bytes = 0;
    double steps = 0;
    for ([[maybe_unused]] const auto iteration : state) {
        now += Tick;
        PoseBatch batch(now);
        for (Ship& ship : ships) {
            const PoseSender::Update update = ship.sender.Advance(Circling(ship.phase, now), now);
            // Updates of another kind aren't batched, so they don't count in the average either.
            if (const auto* step = std::get_if<PoseStep>(&update)) {
                batch.Add(ship.id, *step);
                ++steps;
            }
        }
        bytes += static_cast<double>(batch.Written().size());
    }
    state.counters["bytes_per_object"] = bytes / steps;
    if (bytes / steps > BudgetBytesPerObject) state.SkipWithError("over the budget of 9 bytes for a moving object");
}

}

BENCHMARK(PoseUpdate)->ArgNames({"ships", "id_gap"})->ArgsProduct({{5, 30, 130}, {1, 1000}});
BENCHMARK_MAIN();
