#pragma once

#include "local_backend/Call.h"
#include "online/backend/records/ReportRecords.h"

/// What the rankings, spy and logbook windows read.
namespace Galeborne::LocalBackend::Reports {

Online::RankingPage Rankings(Call& call);
Online::SpyResult Spy(Call& call);
Online::LogbookPage Logbook(Call& call);

}
