#include "engine/net/FloodReport.h"
#include "support/EngineTest.h"

namespace Galeborne::Net {
namespace {

using FloodReportTest = Testing::EngineTest;

TEST_F(FloodReportTest, AFloodIsNamedOnceItsHostsAreCountedAndThenOnceAMinuteInOneLine) {
    FloodReport report;
    const Address flooder[] = {Address::Parse("127.0.0.2", 1000).value(), Address::Parse("127.0.0.2", 1001).value()};
    // Twenty a second from two ports for two and a half minutes, a quiet one, and then again from many hosts.
    for (int step = 0; step < 3000; ++step) {
        report.Report(step / 20.0);
        report.Closed(flooder[step % 2], step / 20.0);
    }
    for (const double now : {180.0, 240.0, 300.0}) report.Report(now);
    report.Closed(flooder[0], 300);
    report.Report(300);
    for (int i = 0; i < 500; ++i)
        report.Closed(Address::Parse(fmt::format("10.0.{}.{}", i / 250, 1 + i % 250), 9).value(), 300 + i * 0.01);
    for (const char* host : {"10.0.0.7", "10.0.0.7", "2001:db8::1:5", "2001:db8::2:5"})
        report.Closed(Address::Parse(host, 9).value(), 320);
    report.Report(359);
    report.Report(360);

    EXPECT_EQ(CountLogged("127.0.0.2 opens connections without signing in, more than"), 1);
    EXPECT_EQ(CountLogged("] 502 addresses open connections without signing in, more than the server has room for"), 1);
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
        report.Closed(Address::Parse(fmt::format("10.1.{}.{}", i / 250, i % 250), 9).value(), 0);
    report.Report(60);
    EXPECT_EQ(CountLogged(fmt::format("more than {} addresses open connections without signing in: {} closed",
                                      FloodReport::MaxHosts, hosts)),
              1);
}

TEST_F(FloodReportTest, RefusedSignInsAreAFloodOnlyWhenMoreAreRefusedThanCaptainsAre) {
    FloodReport report;
    const auto host = [](int i) { return Address::Parse(fmt::format("127.0.1.{}", i), 4000 + i).value(); };
    // A captain refused every two seconds for ten minutes.
    for (int step = 0; step < 300; ++step) {
        report.Report(step * 2.0);
        report.Refused(Address::Parse("127.0.0.1", 5000).value(), step * 2.0);
    }
    // Then made-up tokens from three hosts, ten a second from each for a minute and a half, and a few connections of
    // one of them closed to make room in the second minute.
    for (int step = 0; step < 2700; ++step) {
        const double now = 1000 + step / 30.0;
        report.Report(now);
        report.Refused(host(1 + step % 3), now);
        if (step >= 2000 && step < 2010) report.Closed(host(1), now);
    }
    // And then a captain refused now and then again, as he was before.
    report.Report(1122);
    report.Refused(host(1), 1150);
    for (const double now : {1182.0, 1242.0}) report.Report(now);
    report.Refused(host(1), 1242);
    report.Report(1302);

    EXPECT_EQ(CountLogged("] 3 addresses open connections without signing in: their sign-ins are refused, more than 60 "
                          "a minute"),
              1);
    EXPECT_EQ(CountLogged("] 3 addresses open connections without signing in: 1860 sign-ins refused in the last "
                          "minute, the most of 127.0.1.3 (620), 127.0.1.2 (620), 127.0.1.1 (620)"),
              1);
    EXPECT_EQ(CountLogged("] 3 addresses open connections without signing in: 10 closed and 840 sign-ins refused in "
                          "the last minute, the most of 127.0.1.1 (290), 127.0.1.3 (280), 127.0.1.2 (280)"),
              1);
    EXPECT_EQ(CountLogged("without signing in"), 3);
}

}
}
