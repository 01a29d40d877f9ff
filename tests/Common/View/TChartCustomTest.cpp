/*
 * Tests the chart's mouse hint: which axes it reports and in what order, when it appears, how a
 * handler can change it, and how hint values are formatted. It also tests bottom-axis scaling that
 * keeps the plot's ratio. HintChart gives every axis 0..100 with labels and pins the layout so
 * pixel positions are plain arithmetic. It sends enter, leave and move events straight to the
 * chart; a hint exists only between enter and leave.
 */
#include "Common/View/TChartCustom.h"
#include "Common/View/TNumberEdit.h"
#include "ControlTestSupport.h"
#include "Platform/Chart/ChartSeries.h"
#include "SupportQt/QtPrinters.h"

#include <QCoreApplication>
#include <QDate>
#include <QEnterEvent>
#include <QLocale>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace quarn;

namespace {

// 0..100 on every axis over a plot of 10..210 (two pixels a unit).
struct HintChart {
    TChartCustom chart;
    FastLineSeries* series;
    HintChart()
    {
        chart.setMargins(10, 10, 9, 9);
        for (ChartAxis* a : {&chart.leftAxis(), &chart.bottomAxis(), &chart.topAxis(), &chart.rightAxis()}) {
            a->setMinMax(0, 100);
            a->setVisible(true);
            a->setLabelsVisible(true);
            a->setLabelFormat(QStringLiteral("0"));
        }
        chart.resize(229, 229);
        series = new FastLineSeries(&chart);
        // The series belongs to the chart and is drawn on it; the tests pick its axes.
        series->setParentChart(&chart);
    }
    // Labels take room; pin the plot so pixel arithmetic stays simple.
    void layout()
    {
        // Zero tick length plus a fixed layout keeps the plot where the pixel arithmetic expects
        // it.
        for (ChartAxis* a : {&chart.leftAxis(), &chart.bottomAxis(), &chart.topAxis(), &chart.rightAxis()})
            a->setTickLength(0);
        chart.layoutForSize(chart.size());
    }
    void enter()
    {
        // The chart only shows hints after an enter event; a move before it gives none.
        QEnterEvent e(QPointF(1, 1), QPointF(1, 1), chart.mapToGlobal(QPointF(1, 1)));
        QCoreApplication::sendEvent(&chart, &e);
    }
    void leave()
    {
        QEvent e(QEvent::Leave);
        QCoreApplication::sendEvent(&chart, &e);
    }
    void move(int x, int y)
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(x, y), chart.mapToGlobal(QPointF(x, y)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&chart, &e);
    }
    // An empty string means no hint window exists.
    QString hint() const { return chart.hintWindow() ? chart.hintWindow()->text() : QString(); }
};

} // namespace

TEST(TChartCustom, HintReportsTheAxesOfActiveSeriesInLeftBottomRightTopOrder)
{
    struct Case {
        bool showX, showY;
        HorizontalAxis h;
        VerticalAxis v;
        // Values come in left, bottom, right, top order, joined by commas. For example, horizontal
        // Both with vertical Right gives bottom 25, right 75, top 25.
        const char* expected; // at pixel (x = value 25, y = value 75)
    } cases[] = {
        {false, false, HorizontalAxis::Bottom, VerticalAxis::Left, ""},
        {true, false, HorizontalAxis::Bottom, VerticalAxis::Left, "25"},
        {false, true, HorizontalAxis::Bottom, VerticalAxis::Left, "75"},
        {true, true, HorizontalAxis::Bottom, VerticalAxis::Left, "75,25"},
        {false, true, HorizontalAxis::Bottom, VerticalAxis::Both, "75,75"},
        {true, true, HorizontalAxis::Both, VerticalAxis::Right, "25,75,25"},
        {true, true, HorizontalAxis::Top, VerticalAxis::Left, "75,25"},
    };
    for (const Case& c : cases) {
        HintChart t;
        t.chart.topAxis().setMinMax(0, 100);
        t.series->setHorizontalAxis(c.h);
        t.series->setVerticalAxis(c.v);
        t.chart.SetShowHintX(c.showX);
        t.chart.SetShowHintY(c.showY);
        t.layout();
        t.enter();
        const ChartAxis& x = t.chart.bottomAxis();
        const ChartAxis& y = t.chart.leftAxis();
        // Half a unit past 25 and 75 stays inside the same pixel, and the cut values still read 25
        // and 75.
        t.move(x.valueToPixel(25.5), y.valueToPixel(75.5)); // within half a pixel, still 25 and 75 when cut
        EXPECT_EQ(t.hint(), QString::fromLatin1(c.expected)) << c.showX << c.showY << int(c.h) << int(c.v);
    }
}

TEST(TChartCustom, HintNeedsTheMouseInsideAndAxesWithLabels)
{
    HintChart t;
    t.chart.SetShowHintX(true);
    t.chart.SetShowHintY(true);
    // An axis with hidden labels drops out of the hint, so only the bottom value is left and there
    // is no comma.
    t.chart.leftAxis().setLabelsVisible(false);
    t.layout();
    t.move(100, 100); // not entered yet
    EXPECT_EQ(t.chart.hintWindow(), nullptr);
    t.enter();
    t.move(100, 100);
    ASSERT_NE(t.chart.hintWindow(), nullptr);
    EXPECT_FALSE(t.hint().contains(QLatin1Char(','))); // only the bottom axis reports
    // The window sits 16 pixels right of and below the mouse at (100, 100), in global coordinates.
    EXPECT_EQ(t.chart.hintWindow()->pos(), t.chart.mapToGlobal(QPoint(116, 116)));

    // The plot's right edge is inside; one pixel further is not.
    const QRect plot = t.chart.plotRect();
    // The plot rectangle's right and bottom edges still count as inside.
    t.move(plot.right(), plot.top());
    EXPECT_NE(t.chart.hintWindow(), nullptr);
    t.move(plot.right() + 1, plot.top());
    EXPECT_EQ(t.chart.hintWindow(), nullptr);
    t.move(plot.left(), plot.bottom());
    EXPECT_NE(t.chart.hintWindow(), nullptr);
    // Leaving removes the hint; later moves show none until the next enter.
    t.leave();
    EXPECT_EQ(t.chart.hintWindow(), nullptr);
    t.move(100, 100);
    EXPECT_EQ(t.chart.hintWindow(), nullptr);
}

TEST(TChartCustom, AxesAreChosenOnceUntilAskedAgain)
{
    HintChart t;
    t.chart.SetShowHintX(true);
    t.layout();
    t.enter();
    t.move(100, 100);
    EXPECT_NE(t.chart.hintWindow(), nullptr);
    // The hint keeps the axes chosen at the first move, so deactivating the series changes nothing
    // yet.
    t.series->setActive(false);
    t.move(101, 100);
    EXPECT_NE(t.chart.hintWindow(), nullptr); // still the first choice
    // CalcShowHint chooses again, finding no active series. FreeHintWindow drops the open window,
    // so the next move shows no hint.
    t.chart.CalcShowHint();
    t.chart.FreeHintWindow();
    t.move(102, 100);
    EXPECT_EQ(t.chart.hintWindow(), nullptr);
}

TEST(TChartCustom, HandlerCanRefuseOrReplaceTheHint)
{
    HintChart t;
    t.chart.SetShowHintY(true);
    t.layout();
    t.enter();
    bool refuse = false;
    int gotX = -1;
    // The handler gets the chart, show already true, the mouse pixel and the built text. It can
    // clear show to refuse the hint or edit the text.
    t.chart.SetOnShowCustomHint([&](QObject* sender, bool& show, int x, int, QString& hint) {
        EXPECT_EQ(sender, &t.chart);
        EXPECT_TRUE(show);
        gotX = x;
        if (refuse)
            show = false;
        else
            hint = QStringLiteral("own ") + hint;
    });
    // 40.5 on the left axis is cut to "40", then the handler prefixes it.
    t.move(60, t.chart.leftAxis().valueToPixel(40.5));
    EXPECT_EQ(gotX, 60);
    EXPECT_EQ(t.hint(), QStringLiteral("own 40"));
    refuse = true;
    t.move(61, 100);
    EXPECT_EQ(t.chart.hintWindow(), nullptr);
}

TEST(TChartCustom, HintValuesAreCutToTheFormatsDecimals)
{
    TChartCustom chart;
    ChartAxis& axis = chart.bottomAxis();
    // Extra decimals are dropped towards the lower value: 2.38 gives 2.3 and -0.25 gives -0.3.
    // 0.29 must still read 0.29 although its scaled product is just below 29.
    struct Case { const char* format; double value; const char* text; } cases[] = {
        {"#,##0.#", 2.38, "2.3"},
        {"#,##0.#", -0.25, "-0.3"},
        {"0.00", 0.29, "0.29"},   // 0.29 x 100 is a hair below 29
        {"0.00", 1.13, "1.13"},
        {"0.00", -1.005, "-1.01"},
        {"0", 7.99, "7"},
        {"#,##0.#", 1234.56, "1,234.5"},
        {"##0.# %", 12.34, "12.3 %"}, // the shared pattern formatter shows the text
    };
    for (const Case& c : cases) {
        axis.setLabelFormat(QString::fromLatin1(c.format));
        QString text;
        chart.FormatHint(axis, text, c.value);
        EXPECT_EQ(text, QString::fromLatin1(c.text)) << c.format << " " << c.value;
    }
    QString two = QStringLiteral("1");
    axis.setLabelFormat(QStringLiteral("0"));
    // A non-empty text gets a comma and the new value appended, so "1" becomes "1,2".
    chart.FormatHint(axis, two, 2);
    EXPECT_EQ(two, QStringLiteral("1,2"));
    // On a date-time axis the value shows as a short-format locale date in double quotes; 2.75
    // must show 1900-01-01, so the fraction is dropped.
    axis.setDateTime(true);
    QString date;
    chart.FormatHint(axis, date, 2.75); // 1900-01-01
    EXPECT_EQ(date, QLatin1Char('"') + QLocale().toString(QDate(1900, 1, 1), QLocale::ShortFormat) + QLatin1Char('"'));
}

TEST(TChartCustom, HintsAndLabelsShowNumbersAsTheEditsDo)
{
    // Under a German locale, axis labels and hint text must match the number edit's "1.234,5".
    LocaleScope lGerman("de_DE");
    TNumberEdit lEdit;
    lEdit.SetFormat(QStringLiteral("#,##0.0"));
    lEdit.SetFieldValue(1234.5);
    ASSERT_EQ(lEdit.text(), QStringLiteral("1.234,5"));

    HintChart t;
    ChartAxis& x = t.chart.bottomAxis();
    x.setMinMax(0, 2000);
    x.setLabelFormat(QStringLiteral("#,##0.0"));
    t.chart.leftAxis().setLabelFormat(QStringLiteral("0.0"));
    EXPECT_EQ(x.labelText(1234.5), lEdit.text());
    QString lText;
    t.chart.FormatHint(x, lText, 1234.5);
    EXPECT_EQ(lText, lEdit.text());

    // What the user sees under the mouse: 10 units a pixel across, half a unit up.
    t.chart.SetShowHintX(true);
    t.chart.SetShowHintY(true);
    t.layout();
    t.enter();
    // The bottom axis, 0..2000 over 200 pixels, is 10 units a pixel, so its value near 1230 reads
    // 1.2dd,d. The left value reads dd,d with a German decimal comma.
    t.move(x.valueToPixel(1230), t.chart.leftAxis().valueToPixel(75.5));
    // Left value, then bottom value: "," between them, German separators within.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d,\\d,1\\.2\\d\\d,\\d$")).match(t.hint()).hasMatch())
        << t.hint().toStdString();
}

TEST(TChartCustom, ScaleBottomAxisKeepsTheRatioOfThePlot)
{
    Chart chart;
    chart.setMargins(0, 0, 0, 0);
    for (ChartAxis* a : {&chart.leftAxis(), &chart.bottomAxis()})
        a->setVisible(false);
    chart.leftAxis().setMinMax(0, 10);
    chart.bottomAxis().setMinMax(0, 1);
    // Never laid out: nothing changes.
    scaleBottomAxis(chart, 2);
    EXPECT_DOUBLE_EQ(chart.bottomAxis().maximum(), 1);
    chart.layoutForSize(QSize(401, 201)); // plot 400 by 200
    // Left has 10 units over 200 pixels, 0.05 a pixel. Scale 2 gives the bottom axis 0.025 a
    // pixel, so 400 pixels span 10.
    scaleBottomAxis(chart, 2);
    EXPECT_DOUBLE_EQ(chart.bottomAxis().maximum(), 10);
    chart.bottomAxis().setMinimum(-3);
    // With minimum -3, scale 0.5 gives 0.1 units a pixel; 400 pixels span 40, so the maximum is
    // 37.
    scaleBottomAxis(chart, 0.5);
    EXPECT_DOUBLE_EQ(chart.bottomAxis().maximum(), 37);
    scaleBottomAxis(chart, 0); // no scale to keep
    EXPECT_DOUBLE_EQ(chart.bottomAxis().maximum(), 37);

    TChartCustom custom;
    custom.setMargins(0, 0, 0, 0);
    custom.leftAxis().setVisible(false);
    custom.bottomAxis().setVisible(false);
    custom.leftAxis().setMinMax(-1, 1);
    custom.bottomAxis().setMinMax(0, 1);
    custom.layoutForSize(QSize(101, 51));
    // Left has 2 units over 50 pixels, 0.04 a pixel; at scale 1, 100 pixels span 4, so the maximum
    // is 4.
    custom.ScaleBottomAxis(1);
    EXPECT_DOUBLE_EQ(custom.bottomAxis().maximum(), 4);
}
