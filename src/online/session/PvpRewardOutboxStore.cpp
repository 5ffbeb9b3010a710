/*
 * Keeps each unconfirmed kill as a JSON file named after its operation id, so the name itself
 * reveals a repeated report. Enqueue writes the file or compares it with the one already there,
 * Pending returns the valid records, and Acknowledge deletes one. Records pass Valid before they
 * are written and again when they are read, since a file can change in between.
 */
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
    // The ids are compared as parsed values, so one captain written in two spellings still does
    // not count as his own victim.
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
    // A repeat of the same kill passes silently. If the file already there is damaged, Read
    // throws, and the kill does not count as queued.
    const PendingPvpReward queued = Read(path);
    if (queued.attacker != reward.attacker || queued.victim != reward.victim || queued.map != reward.map)
        throw InvalidPvpRecord("Conflicting PvP death operation");
}

PendingPvpReward PvpRewardOutboxStore::Read(const std::filesystem::path& path) const {
    // The size is tested first so that a huge file is never loaded into memory.
    if (std::filesystem::file_size(path) > LargestRecordBytes) throw InvalidPvpRecord("Oversized PvP event");
    auto reward = Parse(path, Files::Read(path).value_or(""));
    if (!reward) throw InvalidPvpRecord("Invalid PvP event");
    return *std::move(reward);
}

// A damaged record is no exception here: it is logged at every poll for as long as it lies there. Each poll lists the
// same files again, and a file that still holds what it held the last time is not parsed again.
std::vector<PendingPvpReward> PvpRewardOutboxStore::Pending() {
    std::vector<PendingPvpReward> rewards;
    std::map<std::string, Reading> listed;
    for (const auto& path : Files::ListOldestFirst(directory, "", Extension)) {
        const std::string name = path.filename();
        std::error_code error;
        // With the error code, a file that cannot be measured is treated as an invalid record
        // instead of ending the whole listing with an exception.
        const uintmax_t size = std::filesystem::file_size(path, error);
        std::optional<std::string> text = !error && size <= LargestRecordBytes ? Files::Read(path) : std::nullopt;
        std::optional<PendingPvpReward> reward;
        if (text) {
            const auto known = readings.find(name);
            // A remembered reading may hold no record; that rejection is reused as well, as long
            // as the text is the same.
            reward = known != readings.end() && known->second.text == *text ? known->second.reward : Parse(path, *text);
            listed.emplace(name, Reading{*std::move(text), reward});
        }
        if (reward)
            rewards.push_back(*std::move(reward));
        else
            Log::Error("Invalid PvP outbox record retained: {}", name);
    }
    // Replacing the whole map forgets files that are gone, so it cannot grow beyond the last
    // listing.
    readings = std::move(listed);
    return rewards;
}

std::optional<PendingPvpReward> PvpRewardOutboxStore::Parse(const std::filesystem::path& path,
                                                            std::string_view text) const {
    auto reward = Json::TryRead<PendingPvpReward>(text);
    // The name must match because Acknowledge finds the file by operation: a record under another
    // name would never be deleted and would be sent again at every flush. Valid runs first, so
    // PathFor gets an id that parses.
    if (!reward || !Valid(*reward) || PathFor(reward->operation).filename() != path.filename()) return std::nullopt;
    return reward;
}

void PvpRewardOutboxStore::Acknowledge(std::string_view operation) const {
    // A file that is already gone is no error here.
    std::filesystem::remove(PathFor(operation));
}

std::filesystem::path PvpRewardOutboxStore::PathFor(std::string_view operation) const {
    // Parsing and rewriting the id gives all its spellings the same file name.
    const auto id = Guid::Parse(operation);
    if (!id) throw InvalidPvpRecord("Invalid PvP outbox event");
    return directory / (id->ToCompactString() + std::string(Extension));
}

}
