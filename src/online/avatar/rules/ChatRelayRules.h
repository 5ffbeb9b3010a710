#pragma once

#include <string>
#include <string_view>

namespace Galeborne::Online {

/// What the server makes of names and lines before other captains see them.
class ChatRelayRules {
public:
    static constexpr std::string_view DefaultName = "Kaptan";

    [[nodiscard]] static std::string SanitizeName(std::string_view value);
    [[nodiscard]] static std::string SanitizeChat(std::string_view value);
    [[nodiscard]] static std::string MuteNotice(double remainingSeconds, std::string_view reason);
};

}
