#pragma once

#include "engine/io/Json.h"

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Galeborne::Online {

/// One captain sunk by another, not yet confirmed by the backend.
struct PendingPvpReward {
    std::string attacker;
    std::string victim;
    /// The victim's life id, which makes a repeated report count once.
    std::string operation;
    std::string map;

    JSON_RECORD(attacker, victim, operation, map)
};

/// A record that the outbox refuses to write or to read.
class InvalidPvpRecord : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The folder of unconfirmed PvP kills, one file each. Every operation throws when the disk fails.
class PvpRewardOutboxStore {
public:
    /// Creates the folder when it is missing.
    explicit PvpRewardOutboxStore(const std::filesystem::path& folder);

    [[nodiscard]] static bool Valid(const PendingPvpReward& reward);

    /// The record is on the storage device when this returns. The same death may be queued again.
    void Enqueue(const PendingPvpReward& reward) const;
    [[nodiscard]] PendingPvpReward Read(const std::filesystem::path& path) const;
    /// Oldest first. A damaged file is logged and left where it is.
    [[nodiscard]] std::vector<PendingPvpReward> Pending();
    void Acknowledge(std::string_view operation) const;
    [[nodiscard]] std::filesystem::path PathFor(std::string_view operation) const;

private:
    /// None when the text is not a valid record of the file's name.
    [[nodiscard]] std::optional<PendingPvpReward> Parse(const std::filesystem::path& path, std::string_view text) const;

    /// What a file of the folder held when it was last read, and its record, or none when it was not a valid one.
    struct Reading {
        std::string text;
        std::optional<PendingPvpReward> reward;
    };

    std::filesystem::path directory;
    /// By file name, for the files of the last listing: each poll lists the same files again.
    std::map<std::string, Reading> readings;
};

}
