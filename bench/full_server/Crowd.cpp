#include "Crowd.h"

#include "engine/core/Engine.h"
#include "engine/http/Http.h"

namespace Galeborne::Bench {
namespace {

constexpr double PauseSeconds = 0.001;
constexpr int RaiderEvery = 10;

void Pause() {
    Http::Work(PauseSeconds);
    Http::CompleteFinished();
}

}

Crowd::~Crowd() {
    while (!captains.empty()) Leave(captains.begin()->first, true);
    while (Http::InFlight() > 0) Pause();
    Http::Reset();
}

void Crowd::Join(int number) {
    // Counted along a diagonal, or the raiders would be dealt to the same two regions.
    const bool raider = (number + number / RaiderEvery) % RaiderEvery == 0;
    captains.try_emplace(number, testbed.Accounts().at(number), testbed.Port(), raider, tally);
}

void Crowd::Leave(int number, bool sayGoodbye) {
    if (sayGoodbye) captains.at(number).Client().Disconnect();
    captains.erase(number);
}

void Crowd::Play(double seconds) {
    for (const double end = Now() + seconds; Now() < end && !Engine::IsQuitting(); Pause())
        for (auto& [number, captain] : captains) captain.Update(Now());
    if (Engine::IsQuitting()) throw std::runtime_error("interrupted");
    testbed.Server().RequireRunning();
    testbed.Backend().RequireRunning();
}

int Crowd::AtSea() {
    int count = 0;
    for (auto& [number, captain] : captains) count += captain.Client().IsActive() && captain.Client().IsInitialized();
    return count;
}

}
