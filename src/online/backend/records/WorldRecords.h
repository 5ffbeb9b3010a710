#pragma once

#include "engine/io/Json.h"

namespace Galeborne::Online {

/// Where a captain's ship is. `rotationY` is the heading in degrees; `revision` is the one this record is based on.
struct WorldState {
    std::string mapId{};
    float positionX = 0;
    float positionY = 0;
    float positionZ = 0;
    float rotationY = 0;
    float healthRatio = 0;
    bool sunk = false;
    int64_t revision = 0;
    JSON_RECORD(mapId, positionX, positionY, positionZ, rotationY, healthRatio, sunk, revision)
};

struct WorldSaveResponse {
    int64_t revision = 0;
    JSON_RECORD(revision)
};

/// `ownerFleetId` is empty while nobody holds the island.
struct FleetIslandStateData {
    std::string mapId{};
    std::string ownerFleetId{};
    std::string ownerName{};
    std::string ownerTag{};
    std::vector<float> towerHealth{};
    int64_t revision = 0;
    JSON_RECORD(mapId, ownerFleetId, ownerName, ownerTag, towerHealth, revision)
};

struct FleetIslandStateListData {
    std::vector<FleetIslandStateData> islands{};
    JSON_RECORD(islands)
};

struct FleetIslandSaveResponse {
    int64_t revision = 0;
    JSON_RECORD(revision)
};

}
