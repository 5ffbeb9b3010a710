/*
 * Describes pages of rankings and logbook entries, and the result of spying on a captain, as plain
 * JSON records. The two kinds of page differ in how a reader finds the end: rankings give a total,
 * the logbook a flag.
 */
#pragma once

#include "engine/io/Json.h"

namespace Galeborne::Online {

/// For a fleet, `level` is the number of members.
struct RankingEntry {
    int32_t rank = 0;
    int32_t level = 0;
    std::string publicId{};
    std::string name{};
    std::string tag{};
    int64_t score = 0;
    JSON_RECORD(rank, level, publicId, name, tag, score)
};

struct RankingPage {
    // May be absent, which is not the same as an empty page; check it before use.
    std::optional<std::vector<RankingEntry>> entries{};
    int32_t page = 0;
    int32_t pageSize = 0;
    int64_t total = 0;
    std::string message{};
    JSON_RECORD(entries, page, pageSize, total, message)
};

struct SpyResult {
    bool online = false;
    std::string mapId{};
    float coordinateX = 0;
    float coordinateY = 0;
    JSON_RECORD(online, mapId, coordinateX, coordinateY)
};

/// `eventType` is "combat", "quest", "loot" or "economy".
struct LogbookEntry {
    int64_t id = 0;
    int64_t goldDelta = 0;
    int64_t pearlsDelta = 0;
    int32_t experienceDelta = 0;
    std::string eventType{};
    std::optional<std::string> title{};
    std::string details{};
    std::string mapId{};
    std::string createdAt{};
    JSON_RECORD(id, goldDelta, pearlsDelta, experienceDelta, eventType, title, details, mapId, createdAt)
};

struct LogbookPage {
    std::vector<LogbookEntry> entries{};
    int32_t page = 0;
    // With no total in this record, this flag alone tells whether another page follows.
    bool hasMore = false;
    JSON_RECORD(entries, page, hasMore)
};

}
