/*
 * Writes each report as JSON under a numbered preference key and keeps the highest number under
 * CountKey.
 */
#include "social/DevelopmentChatModerationService.h"

#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "engine/io/Json.h"
#include "engine/io/Preferences.h"

namespace Galeborne::Social {

namespace {

struct StoredReport {
    std::string ReporterId;
    std::string ReportedNickname;
    std::string Context;
    std::string CreatedUtc;

    JSON_RECORD(ReporterId, ReportedNickname, Context, CreatedUtc)
};

}

void DevelopmentChatModerationService::Report(std::string reporterId, std::string reportedNickname,
                                              std::string messageContext) {
    // A count of 4 makes this report number 5. The sum is taken in 64 bits so that it cannot
    // overflow; at the 32-bit limit the number stays put and the last report is overwritten.
    const int32_t number = Math::Saturate(int64_t{Preferences::GetInt(CountKey)} + 1);
    const StoredReport report{std::move(reporterId), std::move(reportedNickname), std::move(messageContext),
                              Clock::UtcNow().ToIso()};
    Preferences::SetString("Galeborne.ChatReports." + std::to_string(number), Json::Write(report));
    Preferences::SetInt(CountKey, number);
    Preferences::Save();
}

}
