#pragma once

#include <string>
#include <string_view>

namespace Galeborne::Social {

/// Keeps reports about other captains in the preference store of this device.
class DevelopmentChatModerationService {
public:
    static constexpr std::string_view CountKey = "Galeborne.ChatReports.Count";

    static void Report(std::string reporterId, std::string reportedNickname, std::string messageContext);
};

}
