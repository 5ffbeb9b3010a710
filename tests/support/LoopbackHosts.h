#pragma once

#include "engine/net/Transport.h"

#include <fmt/format.h>
#include <vector>

namespace Galeborne::Testing {

/// That many loopback addresses from 127.`network`.`firstBlock`.1 on, 250 to each /24 and on into the next /16, as
/// one machine may have them: to the server each is a host of its own.
inline std::vector<Net::Address> LoopbackHosts(int count, int network = 0, int firstBlock = 1) {
    std::vector<Net::Address> hosts;
    for (int i = 0; i < count; ++i) {
        const int block = firstBlock + i / 250;
        hosts.push_back(
            Net::Address::Parse(fmt::format("127.{}.{}.{}", network + block / 256, block % 256, 1 + i % 250), 0)
                .value());
    }
    return hosts;
}

}
