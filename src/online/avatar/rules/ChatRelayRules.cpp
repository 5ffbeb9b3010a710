/*
 * Cleans captain names and chat lines by trimming, filtering and cutting them, and words the
 * notice a muted captain receives.
 */
#include "online/avatar/rules/ChatRelayRules.h"

#include "engine/core/Math.h"
#include "engine/text/Text.h"

namespace Galeborne::Online {

namespace {

constexpr int MaxNameLength = 18;
constexpr int MaxLineLength = 180;

// Seconds.
constexpr double Minute = 60;
constexpr double Hour = 3600;

}

std::string ChatRelayRules::SanitizeName(std::string_view value) {
    return Text::IsBlank(value) ? std::string(DefaultName) : Text::Truncate(Text::Trim(value), MaxNameLength);
}

std::string ChatRelayRules::SanitizeChat(std::string_view value) {
    std::u32string characters = Text::Decode(Text::Trim(value));
    // Filtering decoded characters instead of bytes keeps multi-byte letters whole. It comes
    // before the cut, so removed characters do not count towards the 180.
    std::erase_if(characters, [](char32_t c) { return c == U'<' || c == U'>' || Text::IsControl(c); });
    return Text::Truncate(Text::Encode(characters), MaxLineLength);
}

std::string ChatRelayRules::MuteNotice(double remainingSeconds, std::string_view reason) {
    // Rounds up, so the notice does not understate the wait: 5400 seconds become 2 hours and 61
    // seconds 2 minutes. Zero or less still reads as 1 minute.
    const std::string duration =
        remainingSeconds >= Hour ? fmt::format("{} saat", Math::CeilToInt(remainingSeconds / Hour))
                                 : fmt::format("{} dakika", std::max(1, Math::CeilToInt(remainingSeconds / Minute)));
    return fmt::format("Susturuldun. Kalan süre: {} · {}", duration,
                       Text::IsBlank(reason) ? "Sebep belirtilmedi." : reason);
}

}
