/*
 * Feeds raw key and finger events to InputFeed and checks what Input shows of them. The feed
 * queues events until BeginFrame turns them into one frame's state, so the checks follow a
 * BeginFrame.
 */
#include "engine/input/InputFeed.h"

#include <gtest/gtest.h>

namespace Galeborne {
namespace {

TEST(Input, APressLastsOneFrameAndARepeatIsNone) {
    InputFeed::KeyDown(Key::R);
    EXPECT_FALSE(Input::Held(Key::R)) << "not before the next frame";
    InputFeed::BeginFrame();
    EXPECT_TRUE(Input::Pressed(Key::R));
    InputFeed::KeyDown(Key::R);
    InputFeed::BeginFrame();
    EXPECT_FALSE(Input::Pressed(Key::R));
    EXPECT_EQ(InputFeed::Events().size(), 1U) << "text fields still see the repeat";
    InputFeed::ReleaseAll();
    InputFeed::BeginFrame();
    EXPECT_TRUE(Input::Released(Key::R));
    EXPECT_FALSE(Input::Held(Key::R));
}

TEST(Input, OnlyTheFirstFingerIsTheMouseAndABriefTapStillBeginsAndEnds) {
    InputFeed::FingerDown(4, {10, 10});
    InputFeed::FingerDown(7, {90, 90});
    // Down and up within one frame: finger 7 shows as Began in that frame, as Ended in the next,
    // and is gone in the third, which leaves finger 4 alone.
    InputFeed::FingerUp(7, {90, 90});
    InputFeed::BeginFrame();
    EXPECT_EQ(Input::Pointer(), Vec2(10, 10));
    ASSERT_EQ(Input::Touches().size(), 2U);
    EXPECT_EQ(Input::Touches()[1].phase, TouchPhase::Began);

    InputFeed::FingerMove(4, {15, 10});
    InputFeed::BeginFrame();
    EXPECT_TRUE(Input::Held(MouseButton::Left));
    EXPECT_EQ(Input::Touches()[0].delta, Vec2(5, 0));
    EXPECT_EQ(Input::Touches()[1].phase, TouchPhase::Ended);
    InputFeed::BeginFrame();
    EXPECT_EQ(Input::Touches().size(), 1U);
}

}
}
