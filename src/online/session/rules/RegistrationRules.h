#pragma once

#include <optional>
#include <string_view>

/// What a new account must look like. Name and e-mail address are expected trimmed.
namespace Galeborne::Online::RegistrationRules {

inline constexpr std::string_view InvalidUsername =
    "Kullanıcı adı 3-18 karakter olmalı; harf, rakam, nokta ve alt çizgi kullanılabilir.";
inline constexpr std::string_view InvalidEmail = "Geçerli bir e-posta adresi gir.";
inline constexpr std::string_view ShortPassword = "Şifre en az 8 karakter olmalı.";
inline constexpr std::string_view UsernameTaken = "Bu kullanıcı adı zaten kayıtlı.";
inline constexpr std::string_view EmailTaken = "Bu e-posta adresi zaten kayıtlı.";

[[nodiscard]] bool IsValidUsername(std::string_view username);
[[nodiscard]] bool IsValidEmail(std::string_view email);
[[nodiscard]] bool IsValidPassword(std::string_view password);
/// The text for the first rule that the form breaks. Whether the name or the address is taken is the store's to say.
[[nodiscard]] std::optional<std::string_view> Refusal(std::string_view username, std::string_view email,
                                                      std::string_view password);

}
