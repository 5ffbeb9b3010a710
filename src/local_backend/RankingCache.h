#pragma once

#include "engine/core/DateTime.h"
#include "online/backend/records/ReportRecords.h"

#include <map>

namespace Galeborne::LocalBackend {

/// A ranking as it was last worked out, best first.
struct CachedRanking {
    std::vector<Online::RankingEntry> entries;
    DateTime expiresAt;
};

/// By category. Touched only inside the store.
using RankingCache = std::map<std::string, CachedRanking>;

}
