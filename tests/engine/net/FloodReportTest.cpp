#include "engine/net/FloodReport.h"
#include "support/EngineTest.h"

namespace Galeborne::Net {
namespace {

using FloodReportTest = Testing::EngineTest;

TEST_F(FloodReportTest, AFloodIsNamedWhenItBeginsAndThenOnceAMinuteInOneLine) {
    FloodReport report;
    const Address flooder[] = {Address::Parse("127.0.0.2", 1000).value(), Address::Parse("127.0.0.2", 1001).value()};
    // Twenty a second from two ports for two and a half minutes, a quiet one, and then again from many hosts.
    for (int step = 0; step < 3000; ++step) {
        report.Report(step / 20.0);
        report.Count(flooder[step % 2], step / 20.0);
    }
    for (const double now : {180.0, 240.0, 300.0}) report.Report(now);
    report.Count(flooder[0], 300);
    for (int i = 0; i < 500; ++i)
        report.Count(Address::Parse(fmt::format("10.0.{}.{}", i / 250, 1 + i % 250), 9).value(), 300 + i * 0.01);
    for (const char* host : {"10.0.0.7", "10.0.0.7", "2001:db8::1:5", "2001:db8::2:5"})
        report.Count(Address::Parse(host, 9).value(), 320);
    report.Report(359);
    report.Report(360);

    EXPECT_EQ(CountLogged("127.0.0.2 opens connections without signing in, more than"), 2);
    EXPECT_EQ(CountLogged("127.0.0.2 opens connections without signing in: 1200 closed in the last minute"), 2);
    EXPECT_EQ(CountLogged("127.0.0.2 opens connections without signing in: 600 closed in the last minute"), 1);
    EXPECT_EQ(CountLogged("] 502 addresses open connections without signing in: 505 closed in the last minute, the "
                          "most of 10.0.0.7 (3), 2001:db8::/64 (2), 127.0.0.2 (1)"),
              1);
    EXPECT_EQ(CountLogged("connections without signing in"), 6);
}

TEST_F(FloodReportTest, HostsBeyondTheBoundAreCountedTogether) {
    FloodReport report;
    const auto hosts = static_cast<int>(FloodReport::MaxHosts) + 10;
    for (int i = 0; i < hosts; ++i)
        report.Count(Address::Parse(fmt::format("10.1.{}.{}", i / 250, i % 250), 9).value(), 0);
    report.Report(60);
    EXPECT_EQ(CountLogged(fmt::format("more than {} addresses open connections without signing in: {} closed",
                                      FloodReport::MaxHosts, hosts)),
              1);
}

}
}
