#pragma once

#include "engine/io/Json.h"

namespace Galeborne::Online {

/// How the captain's skill points are spent.
struct Allocation {
    int32_t gunnery = 0;
    int32_t repair = 0;
    int32_t boarding = 0;
    int32_t earned = 0;
    int32_t spent = 0;
    int32_t available = 0;
    int64_t revision = 0;
    JSON_RECORD(gunnery, repair, boarding, earned, spent, available, revision)
};

/// `revision` is that of the allocation the captain saw.
struct SpendRequest {
    std::string skill{};
    int64_t revision = 0;
    JSON_RECORD(skill, revision)
};

}
