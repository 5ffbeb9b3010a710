/*
 * Keeps the pending pearl rewards in a file with a copy in memory, oldest first. Append and
 * RemoveOldest build a new list and hand it to Save, which writes the whole file before the copy
 * in memory changes.
 */
#include "online/session/SeaPearlJournal.h"

#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace Galeborne::Online {

namespace {

struct Journal {
    // Optional, so that a file lacking the list can be told from one with an empty list.
    std::optional<std::vector<SeaPearlJournal::PendingReward>> rewards;

    JSON_RECORD(rewards)
};

}

SeaPearlJournal::SeaPearlJournal(std::filesystem::path file) : journalPath(std::move(file)) {
    if (!Files::Exists(journalPath)) return;
    auto stored = Json::Read<Journal>(Files::Read(journalPath).value_or(""));
    // A damaged file stops the construction; starting empty would let the next Save overwrite
    // rewards still owed.
    if (!stored || !stored->rewards) throw std::runtime_error("Bozuk inci ödül günlüğü.");
    rewards = std::move(*stored->rewards);
    for (const PendingReward& reward : rewards)
        if (!Guid::Parse(reward.id) || !Guid::Parse(reward.playerId))
            throw std::runtime_error("Geçersiz bekleyen inci ödülü.");
}

bool SeaPearlJournal::Append(PendingReward reward) {
    auto next = rewards;
    next.push_back(std::move(reward));
    return Save(std::move(next));
}

bool SeaPearlJournal::RemoveOldest() {
    // False means either that nothing was pending or that the write failed.
    return !rewards.empty() && Save({rewards.begin() + 1, rewards.end()});
}

bool SeaPearlJournal::Save(std::vector<PendingReward> next) {
    try {
        // The list is copied into the record, as it is still needed once the write has succeeded.
        Files::WriteAtomically(journalPath, Json::Write(Journal{next}));
    } catch (const std::exception& error) {
        Log::Error("SeaPearl journal write failed; reward retained: {}", error.what());
        return false;
    }
    rewards = std::move(next);
    return true;
}

}
