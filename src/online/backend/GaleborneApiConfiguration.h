/*
 * Holds one backend base URL for the whole process, starting from a local default.
 */
#pragma once

#include <string>
#include <string_view>

namespace Galeborne::Online {

/// Where the backend is.
class GaleborneApiConfiguration {
public:
    static constexpr std::string_view DefaultBaseUrl = "http://127.0.0.1:8080";

    /// Never ends in a slash.
    [[nodiscard]] static const std::string& BaseUrl() { return baseUrl; }
    // With nothing but slashes, npos + 1 wraps to 0 and the URL becomes empty.
    static void SetBaseUrl(std::string_view url) { baseUrl = url.substr(0, url.find_last_not_of('/') + 1); }

private:
    static inline std::string baseUrl{DefaultBaseUrl};
};

}
