#include "online/session/PvpRewardOutboxStore.h"

#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "world/rules/PvpZonePolicy.h"
#include "world/rules/WorldMapTopology.h"

namespace Galeborne::Online {

namespace {
constexpr uintmax_t LargestRecordBytes = 2048;
constexpr std::string_view Extension = ".json";
}

PvpRewardOutboxStore::PvpRewardOutboxStore(const std::filesystem::path& folder)
    : directory(std::filesystem::absolute(folder)) {
    std::filesystem::create_directories(directory);
}

bool PvpRewardOutboxStore::Valid(const PendingPvpReward& reward) {
    const auto attacker = Guid::Parse(reward.attacker);
    const auto victim = Guid::Parse(reward.victim);
    return attacker && victim && attacker != victim && Guid::Parse(reward.operation) &&
           World::WorldMapTopology::IsValid(reward.map) && !World::PvpZonePolicy::IsSafeZone(reward.map);
}

void PvpRewardOutboxStore::Enqueue(const PendingPvpReward& reward) const {
    if (!Valid(reward)) throw InvalidPvpRecord("Invalid PvP outbox event");
    const auto path = PathFor(reward.operation);
    if (!Files::Exists(path)) {
        Files::WriteAtomically(path, Json::Write(reward));
        return;
    }
    const PendingPvpReward queued = Read(path);
    if (queued.attacker != reward.attacker || queued.victim != reward.victim || queued.map != reward.map)
        throw InvalidPvpRecord("Conflicting PvP death operation");
}

PendingPvpReward PvpRewardOutboxStore::Read(const std::filesystem::path& path) const {
    if (std::filesystem::file_size(path) > LargestRecordBytes) throw InvalidPvpRecord("Oversized PvP event");
    auto reward = Parse(path);
    if (!reward) throw InvalidPvpRecord("Invalid PvP event");
    return *std::move(reward);
}

// A damaged record is no exception here: it is read again at every poll for as long as it lies there.
std::vector<PendingPvpReward> PvpRewardOutboxStore::Pending() const {
    std::vector<PendingPvpReward> rewards;
    for (const auto& path : Files::ListOldestFirst(directory, "", Extension)) {
        std::error_code error;
        const uintmax_t size = std::filesystem::file_size(path, error);
        auto reward = !error && size <= LargestRecordBytes ? Parse(path) : std::nullopt;
        if (reward)
            rewards.push_back(*std::move(reward));
        else
            Log::Error("Invalid PvP outbox record retained: {}", path.filename().string());
    }
    return rewards;
}

std::optional<PendingPvpReward> PvpRewardOutboxStore::Parse(const std::filesystem::path& path) const {
    auto reward = Json::TryRead<PendingPvpReward>(Files::Read(path).value_or(""));
    if (!reward || !Valid(*reward) || PathFor(reward->operation).filename() != path.filename()) return std::nullopt;
    return reward;
}

void PvpRewardOutboxStore::Acknowledge(std::string_view operation) const {
    std::filesystem::remove(PathFor(operation));
}

std::filesystem::path PvpRewardOutboxStore::PathFor(std::string_view operation) const {
    const auto id = Guid::Parse(operation);
    if (!id) throw InvalidPvpRecord("Invalid PvP outbox event");
    return directory / (id->ToCompactString() + std::string(Extension));
}

}
