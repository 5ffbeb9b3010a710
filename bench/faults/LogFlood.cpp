#include "LogFlood.h"

#include "support/BadMessageFlooder.h"

namespace Galeborne::Bench {

using namespace Testing;

namespace {

const std::string Region = "1/1";

}

LogFlood::LogFlood() : testbed(Newcomers, {&Region, 1}) {}

void LogFlood::Run(double seconds, int connectionsPerSecond, int addresses) {
    floodSeconds = seconds;
    rate = connectionsPerSecond;
    addressCount = addresses;
    testbed.StartServer("galeborne-server");
    newcomerBefore = watch.SignIn(NextToken(), [] {});

    const Net::Address server = Net::Address::Parse("127.0.0.1", testbed.Port()).value();
    BadMessageFlooder flooder(addresses, server, connectionsPerSecond);
    watch.Measure(seconds, [&] { flooder.Update(Now()); });
    begun = flooder.Begun();
    welcomed = flooder.Welcomed();
    watch.SignInNewcomer(NextToken());
}

const std::string& LogFlood::NextToken() {
    return testbed.Accounts()[nextAccount++ % Newcomers].accessToken;
}

std::string LogFlood::Summary() const {
    std::string summary = fmt::format(
        "Bad messages on {} connections a second from {} addresses of 127.1.0.0/16 for {:.0f} s: {} begun, {} opened "
        "by the server and sent their message ({:.0f} a second). The server took {:.0f}% of a core.\n",
        rate, addressCount, floodSeconds, begun, welcomed, welcomed / floodSeconds, watch.ServerCpuShare() * 100);
    summary += fmt::format("A newcomer before the flood {}.\n", newcomerBefore ? "signed in" : "never got in");
    return summary + watch.Summary("flood");
}

void LogFlood::RequirePromises() const {
    if (watch.Growth() >= PromisedMebibytes)
        throw std::runtime_error("broken: what remote peers send grows the session log by under 1 MiB");
    if (!watch.NewcomerRecorded())
        throw std::runtime_error("broken: after the flood, a newcomer signs in and the log records it");
}

}
