#pragma once

#include "engine/core/Event.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace Galeborne::UI {

/// Translates the game's Turkish texts into the chosen language.
class GameLocalization {
public:
    static constexpr std::string_view PreferenceKey = "Galeborne.Settings.Language";
    static constexpr std::array<std::string_view, 8> Codes = {"en", "tr", "es", "de", "it", "fr", "pt", "pl"};
    static constexpr std::array<std::string_view, 8> Names = {"English",  "Türkçe",   "Español",   "Deutsch",
                                                              "Italiano", "Français", "Português", "Polski"};

    static inline Event<> Changed;

    static std::string_view Current();
    static int Index();
    static void Reload();
    /// An unknown code is Turkish.
    static std::string_view Normalize(std::string_view code);
    /// Stores the choice at once.
    static void Select(std::string_view code);

    /// A text without a row comes back as it is.
    static std::string Translate(std::string_view source);
    /// For a list whose pieces between " • " vary: each piece on its own, so that no template takes several for one.
    static std::string TranslatePieces(std::string_view source);
    static void EnsureCatalog();
    /// Takes the rows from this text in place of the catalogue resource.
    static void UseCatalog(std::string_view text);
    /// Reports each text that is looked up from now on and has no row; for tests and translators.
    static void WatchMissing(std::function<void(std::string_view text)> watcher);
};

}
