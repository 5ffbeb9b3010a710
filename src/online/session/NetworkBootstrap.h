#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Galeborne::Online {

/// Creates the network object, which carries every networked service of the game in both roles.
class NetworkBootstrap {
public:
    static constexpr uint16_t DefaultPort = 7777;
    static constexpr std::string_view DefaultAddress = "127.0.0.1";

    /// A start-up hook. A scene that already has a network manager keeps it.
    static void CreateRuntime();

    /// The default for a text that names no port.
    [[nodiscard]] static uint16_t ParsePort(std::string_view text);
    /// "-port=" and "-host=", or the defaults.
    [[nodiscard]] static uint16_t ReadPort();
    [[nodiscard]] static std::string ReadAddress();
    /// Empty unless the process is a load-test bot.
    [[nodiscard]] static std::string ReadLocalLoadTestId();
};

}
