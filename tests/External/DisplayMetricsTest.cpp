/*
 * Checks that displayMetrics turns a screen's physical size in millimetres and its size in pixels
 * into millimetres per pixel and a pixel aspect ratio. When either input is zero, negative or
 * implausible, it falls back to 96 dpi and square pixels. The second test checks that the Linux
 * bridge reports what displayMetrics gives for the primary screen, and that this stays inside the
 * plausible DPI bounds.
 */
#include "External/DisplayMetrics.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayMetricsTest, PlausibleScreensAndNonsense)
{
    // 25.4 mm per inch over 96 dpi, about 0.2646 mm per pixel.
    const double lDefault = 25.4 / 96.0;
    struct Case {
        const char* name;
        double widthMm, heightMm;
        int widthPx, heightPx;
        double mmPerPixel, aspect;
    };
    // The aspect is vertical over horizontal millimetres per pixel: 300/1600 over 400/1600 gives
    // 0.75. The 10 mm case is about 4900 dpi and the 20 m case about 2.4 dpi, both rejected; a
    // usable width alone still gives 480/1920 = 0.25.
    const Case lCases[] = {
        {"full HD at 0.25 mm", 480, 270, 1920, 1080, 0.25, 1.0},
        {"pixels taller than wide", 400, 300, 1600, 1600, 0.25, 0.75},
        {"no physical size", 0, 0, 1920, 1080, lDefault, 1.0},
        {"no pixels", 480, 270, 0, 0, lDefault, 1.0},
        {"negative size", -480, 270, 1920, 1080, lDefault, 1.0},
        {"a projector's 1 cm (implausible)", 10, 10, 1920, 1080, lDefault, 1.0},
        {"a wall of 20 m (implausible)", 20000, 11250, 1920, 1080, lDefault, 1.0},
        {"width fine, height nonsense", 480, 0, 1920, 1080, 0.25, 1.0},
    };
    for (const Case& lCase : lCases) {
        SCOPED_TRACE(lCase.name);
        const quarn::DisplayMetrics lMetrics =
            quarn::displayMetrics(lCase.widthMm, lCase.heightMm, lCase.widthPx, lCase.heightPx);
        EXPECT_DOUBLE_EQ(lMetrics.millimetresPerPixel, lCase.mmPerPixel);
        EXPECT_DOUBLE_EQ(lMetrics.pixelAspectRatio, lCase.aspect);
    }
}

} // namespace

#include "External/LinuxGraphicsBridge.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

TEST(LinuxGraphicsBridgeTest, ReportsThePrimaryScreenOrTheFallback)
{
    LinuxGraphicsBridge lBridge;
    const QScreen* lScreen = QGuiApplication::primaryScreen();
    // Fails fatally when no screen is available.
    ASSERT_NE(lScreen, nullptr);
    const quarn::DisplayMetrics lExpected =
        quarn::displayMetrics(lScreen->physicalSize().width(), lScreen->physicalSize().height(),
                              lScreen->geometry().width(), lScreen->geometry().height());
    EXPECT_DOUBLE_EQ(GraphicsBridge::millimetresPerPixel(), lExpected.millimetresPerPixel);
    EXPECT_DOUBLE_EQ(GraphicsBridge::pixelAspectRatio(), lExpected.pixelAspectRatio);
    // A higher DPI means fewer millimetres per pixel, so the maximum DPI gives the lower bound.
    EXPECT_GT(GraphicsBridge::millimetresPerPixel(), 25.4 / quarn::MaximumPlausibleDpi);
    EXPECT_LT(GraphicsBridge::millimetresPerPixel(), 25.4 / quarn::MinimumPlausibleDpi);
}

} // namespace
