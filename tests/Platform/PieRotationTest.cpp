#include "Platform/Chart/Chart.h"
#include "Platform/Chart/ChartAxis.h"
#include "Platform/Chart/ChartSeries.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>

using namespace quarn;

namespace {

// Two halves, red then blue, turned by the given angle; the colour at a
// clock position half way out.
QColor halvesAt(int pRotation, double pClockDegrees)
{
    Chart lChart;
    lChart.setMargins(10, 10, 10, 10);
    for (ChartAxis* a : {&lChart.leftAxis(), &lChart.bottomAxis(), &lChart.topAxis(), &lChart.rightAxis()})
        a->setVisible(false);
    lChart.setFrameVisible(false);
    auto* lPie = new PieSeries(&lChart);
    lPie->setMarksVisible(false);
    lPie->add(50, QStringLiteral("first"), Qt::red);
    lPie->add(50, QStringLiteral("second"), Qt::blue);
    lPie->setRotationAngle(pRotation);
    lPie->setParentChart(&lChart);
    QImage lImage(220, 220, QImage::Format_RGB32);
    lImage.fill(Qt::magenta);
    QPainter lPainter(&lImage);
    lChart.render(lPainter, QRectF(0, 0, 220, 220));
    lPainter.end();
    const QPointF c = lPie->pieRect().center();
    const double r = lPie->pieRect().width() / 2 * 0.5;
    const double a = (90 - pClockDegrees) * M_PI / 180;
    return QColor(lImage.pixel(int(c.x() + std::cos(a) * r), int(c.y() - std::sin(a) * r)));
}

TEST(PieSeries, RotationTurnsTheFirstSliceCounterClockwise)
{
    // Unturned, the first half runs clockwise from twelve to six.
    EXPECT_EQ(halvesAt(0, 90), QColor(Qt::red));
    EXPECT_EQ(halvesAt(0, 270), QColor(Qt::blue));
    // Turned by 90 degrees it starts at nine and covers the top.
    EXPECT_EQ(halvesAt(90, 0), QColor(Qt::red));
    EXPECT_EQ(halvesAt(90, 180), QColor(Qt::blue));
    // 270 degrees: starts at three and covers the bottom.
    EXPECT_EQ(halvesAt(270, 180), QColor(Qt::red));
    EXPECT_EQ(halvesAt(270, 0), QColor(Qt::blue));
}

} // namespace
