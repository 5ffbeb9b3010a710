/*
 * Pins down the small value types that other rules build on: rounding and angles, dates,
 * identifiers and seeded random numbers. Most checks sit on an edge, such as a half, a leap day or
 * a character that is almost right.
 */
#include "engine/core/DateTime.h"
#include "engine/core/Guid.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

namespace Galeborne {
namespace {

TEST(Math, RulesRoundHalvesToEvenAndSaturate) {
    // A half goes to the even neighbour, so 1.5 and 2.5 both give 2. What does not fit is clamped,
    // and NaN becomes 0.
    const std::pair<double, int32_t> cases[] = {{0.5, 0},  {1.5, 2},          {2.5, 2}, {-2.5, -2},
                                                {2.51, 3}, {1e12, INT32_MAX}, {NAN, 0}};
    for (const auto& [value, rounded] : cases) EXPECT_EQ(Math::RoundToInt(value), rounded) << value;
}

TEST(Math, YawTurnsClockwiseFromNorthAndEulerAnglesRoundTrip) {
    EXPECT_LT(glm::distance(Math::Euler(0, 90, 0) * Axis::Forward, Axis::Right), 1e-5f);
    EXPECT_NEAR(Math::SignedAngle(Axis::Forward, -Axis::Right), -90, 1e-3);
    EXPECT_NEAR(Math::Yaw(Math::LookRotation({-1, 0, 0})), 270, 1e-3);
    // The short way from 350 to 40 leads through north, so 20 degrees on is 10 and not 330.
    EXPECT_NEAR(Math::Yaw(Math::RotateTowards(Math::Euler(0, 350, 0), Math::Euler(0, 40, 0), 20)), 10, 1e-3);
    // At a pitch of 90 yaw and roll turn about the same axis, and the whole turn must come back as
    // yaw.
    for (const Vec3& angles : {Vec3(30, 200, 45), Vec3(300, 10, 350), Vec3(90, 40, 0)})
        EXPECT_LT(glm::distance(Math::EulerAngles(Math::Euler(angles)), angles), 0.01f);
}

TEST(DateTime, ReadsIso8601WithOffsetsAndRefusesWhatIsNoDate) {
    // An empty expectation means refused. Digits past the seventh are cut off, not rounded:
    // .123456789 becomes .1234567. A time without an offset is taken as UTC.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"2026-12-20T07:07:25.1234567Z", "2026-12-20T07:07:25.1234567Z"},
        {"2026-01-01T01:30:00.123456789+03:00", "2025-12-31T22:30:00.1234567Z"},
        {"2024-02-29", "2024-02-29T00:00:00.0000000Z"},
        {"0001-01-01T00:00:00.0000001Z", "0001-01-01T00:00:00.0000001Z"},
        {"9999-12-31T23:59:59.9999999", "9999-12-31T23:59:59.9999999Z"},
        {"2026-02-29", ""},
        {"2026-01-01T24:00", ""},
        {"2026-01-01T10:00:00Zx", ""},
        {"", ""}};
    for (const auto& [text, expected] : cases) {
        const auto time = DateTime::Parse(text);
        EXPECT_EQ(time ? time->ToIso() : "", expected) << text;
    }
    // Ticks are tenths of a microsecond since the start of year 1.
    EXPECT_EQ(DateTime::FromCivil(1970, 1, 1).ticks, 621355968000000000);
    EXPECT_EQ(DateTime::FromCivil(2026, 12, 20).DayOfWeek(), 0);
    // February has no 31st, so the day falls back to the month's last.
    EXPECT_EQ(DateTime::FromCivil(2026, 1, 31).AddMonths(1).Format("dd.MM.yyyy"), "28.02.2026");
}

TEST(Guid, BothFormsReadBackAndNothingElseDoes) {
    const Guid guid = Guid::New();
    EXPECT_EQ(Guid::Parse(guid.ToString()), guid);
    EXPECT_EQ(Guid::Parse(guid.ToCompactString()), guid);
    std::string upper = guid.ToString(), noHyphen = upper, notHex = upper;
    std::ranges::transform(upper, upper.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    EXPECT_EQ(Guid::Parse(upper), guid);
    // Index 8 is the first hyphen, so the length stays right and only the form is wrong.
    noHyphen[8] = '0';
    notHex[35] = 'g';
    for (const std::string& text :
         {std::string("load-test-load1"), guid.ToString() + "0", std::string(32, 'g'), std::string(), noHyphen, notHex})
        EXPECT_FALSE(Guid::Parse(text)) << text;

    const auto known = Guid::Parse("{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}");
    ASSERT_TRUE(known);
    EXPECT_EQ(known->ToString(), "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9");
    EXPECT_EQ(known->ToCompactString(), "0a1b2c3d4e5f60718293a4b5c6d7e8f9");
}

TEST(Random, IntegersLeaveOutTheUpperEndAndASeedRepeats) {
    RandomStream stream(7), twin(7);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int value = stream.Int(-1, 3);
        EXPECT_EQ(value, twin.Int(-1, 3));
        seen.insert(value);
    }
    // The upper end 3 never appears, and 200 draws are plenty to meet the other four.
    EXPECT_EQ(seen, (std::set{-1, 0, 1, 2}));
}

}
}
