#pragma once

#include "engine/core/Component.h"
#include "engine/core/Task.h"

#include <optional>
#include <string>
#include <string_view>

namespace Galeborne::UI {

/// Chooses the language on the first start: by the system's settings, or else by the player's country.
class FirstLaunchLanguage : public Component {
public:
    /// A setting of the build. Without one, nothing is looked up.
    static const std::string_view CountryHintUrl;
    static constexpr size_t MaximumResponseBytes = 4096;

    explicit FirstLaunchLanguage(std::string_view hintUrl = CountryHintUrl) : hintUrl(hintUrl) {}

    /// The locale of the system's messages, such as "pt_BR", and the user's preferred language.
    static std::string Culture();
    static std::string SystemLanguage();

    /// The code of "pt-BR", "en_US" or "German", if the game speaks it.
    static std::optional<std::string_view> SupportedLanguage(std::string_view language);
    static std::string_view CountryLanguage(std::string_view country);
    static std::string_view Resolve(std::string_view saved, std::string_view culture, std::string_view systemLanguage,
                                    std::string_view country);
    /// True when the country must still be looked up.
    static bool Initialize(std::string_view culture, std::string_view systemLanguage);
    static bool ApplyCountryIfUnselected(std::string_view country);
    static std::optional<std::string> ParseCountry(std::string_view response);

private:
    void OnCreate() override;
    Routine DetectCountry();

    std::string hintUrl;
};

}
