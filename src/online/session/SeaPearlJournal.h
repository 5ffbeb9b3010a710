#pragma once

#include "engine/io/Json.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Galeborne::Online {

/// The file of collected pearls that the backend has not confirmed yet, oldest first.
class SeaPearlJournal {
public:
    struct Point {
        float x = 0, y = 0, z = 0;

        JSON_RECORD(x, y, z)
    };

    struct PendingReward {
        /// The barrel's id, which is also the operation id of its grant.
        std::string id;
        std::string playerId;
        std::string map;
        Point position;

        JSON_RECORD(id, playerId, map, position)
    };

    /// Reads the file when there is one. Throws when it is damaged, and leaves it as it is.
    explicit SeaPearlJournal(std::filesystem::path file);

    [[nodiscard]] const std::vector<PendingReward>& Rewards() const { return rewards; }
    /// These two change nothing, and answer false, when the change cannot be saved.
    [[nodiscard]] bool Append(PendingReward reward);
    [[nodiscard]] bool RemoveOldest();

private:
    bool Save(std::vector<PendingReward> next);

    std::filesystem::path journalPath;
    std::vector<PendingReward> rewards;
};

}
