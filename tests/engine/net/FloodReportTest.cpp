#include "engine/net/FloodReport.h"
#include "support/EngineTest.h"

namespace Galeborne::Net {
namespace {

using FloodReportTest = Testing::EngineTest;

TEST_F(FloodReportTest, AnAddressIsNamedWhenItBeginsAndThenOnceAMinuteWithItsCount) {
    FloodReport report;
    const Address flooder[] = {Address::Parse("127.0.0.2", 1000).value(), Address::Parse("127.0.0.2", 1001).value()};
    // Twenty a second from two ports for two and a half minutes, a quiet one, and then again.
    for (int step = 0; step < 3000; ++step) {
        report.Report(step / 20.0);
        report.Count(flooder[step % 2], step / 20.0);
    }
    for (const double now : {180.0, 240.0, 300.0}) report.Report(now);
    report.Count(flooder[0], 300);
    report.Count(Address::Parse("10.0.0.7", 9).value(), 300);

    EXPECT_EQ(CountLogged("127.0.0.2 opens connections without signing in, more than"), 2);
    EXPECT_EQ(CountLogged("127.0.0.2 opens connections without signing in: 1200 closed in the last minute"), 2);
    EXPECT_EQ(CountLogged("127.0.0.2 opens connections without signing in: 600 closed in the last minute"), 1);
    EXPECT_EQ(CountLogged("10.0.0.7 opens"), 1);
    EXPECT_EQ(CountLogged("opens connections"), 6);
}

}
}
