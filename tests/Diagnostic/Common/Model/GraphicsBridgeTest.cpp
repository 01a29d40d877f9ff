/*
 * Checks that GraphicsBridge's static accessors forward to the single instance registered by a
 * live FakeGraphicsBridge. It also checks that a second instance, or any use with none registered,
 * trips an assertion, and that Pen keeps its colour, style and width. failureOf swaps in the
 * throwing handler so an assertion's text can be compared, then restores the previous handler.
 */
#include "Diagnostic/Common/Model/GraphicsBridge.h"
#include "Diagnostic/Common/Model/Pen.h"

#include "Common/Model/Assertion.h"
#include "Support/FakeGraphicsBridge.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Returns an empty string when the action finishes without an assertion, and a startsWith check on
// an empty string fails.
std::string failureOf(void (*action)())
{
    const quarn::AssertionHandler previous = quarn::setAssertionHandler(quarn::throwingAssertionHandler);
    std::string text;
    try {
        action();
    } catch (const quarn::AssertionFailure& failure) {
        text = failure.what();
    }
    quarn::setAssertionHandler(previous);
    return text;
}

bool startsWith(const std::string& text, const std::string& prefix)
{
    // rfind starting at position 0 can only match at the very start, so this acts as a prefix
    // test.
    return text.rfind(prefix, 0) == 0;
}

TEST(GraphicsBridgeTest, ForwardsToTheOneRegisteredInstance)
{
    {
        quarn::FakeGraphicsBridge bridge(0.25, 1.5);
        EXPECT_EQ(GraphicsBridge::millimetresPerPixel(), 0.25);
        EXPECT_EQ(GraphicsBridge::pixelAspectRatio(), 1.5);
        // The static accessor reports the changed value, so it reads the live instance rather than
        // a value captured at registration.
        bridge.setMillimetresPerPixel(0.3);
        EXPECT_EQ(GraphicsBridge::millimetresPerPixel(), 0.3);

        EXPECT_TRUE(startsWith(failureOf([] { quarn::FakeGraphicsBridge second; }),
                               "Assertion failed: fInstance == NULL, file GraphicsBridge"));
    }
    // Deleting the bridge clears the registration: no use of a dead object.
    EXPECT_TRUE(startsWith(failureOf([] { (void)GraphicsBridge::millimetresPerPixel(); }),
                           "Assertion failed: fInstance, file GraphicsBridge"));
    EXPECT_TRUE(startsWith(failureOf([] { (void)GraphicsBridge::pixelAspectRatio(); }),
                           "Assertion failed: fInstance, file GraphicsBridge"));

    // A new one registers after the old one is gone.
    quarn::FakeGraphicsBridge again(0.5, 1.0);
    // This works only because the inner scope destroyed the first bridge; otherwise this
    // construction would trip the same assertion as the second fake above.
    EXPECT_EQ(GraphicsBridge::millimetresPerPixel(), 0.5);
}

TEST(PenTest, KeepsColourStyleAndWidthAndColoursAreColourReferences)
{
    const Pen pen(clRed, psDashDot, 3);
    const Pen copy = pen;
    EXPECT_EQ(copy.color(), clRed);
    EXPECT_EQ(copy.style(), psDashDot);
    EXPECT_EQ(copy.width(), 3);
    // Red in the low byte, blue in the third.
    EXPECT_EQ(static_cast<std::uint32_t>(clRed), 255u);
    EXPECT_EQ(static_cast<std::uint32_t>(clBlue), 16711680u);
    EXPECT_EQ(static_cast<std::uint32_t>(clAqua), 16776960u);
    EXPECT_EQ(clGray, clDarkGray);
    // Any colour value is a legal pen colour.
    EXPECT_EQ(Pen(static_cast<PenColorEnum>(0x123456), psSolid, 1).color(), 0x123456u);
}

} // namespace
