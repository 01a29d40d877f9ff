/*
 * Shows the axis values under the mouse pointer in a small tool-tip label while the pointer is
 * over the plot. Qt's move, enter and leave events feed MouseMove, CMMouseEnter and CMMouseLeave.
 * MouseMove works out once which axes report (CalcShowHint), joins their values with FormatHint,
 * and lets an optional handler veto or rewrite the text. It then creates or reuses the single
 * label. Leaving the chart, moving off the plot or a veto deletes the label. scaleBottomAxis sets
 * the bottom axis range from the plot's pixel size.
 */
#include "Common/View/TChartCustom.h"

#include "Common/View/LocaleNumbers.h"
#include "Platform/Chart/ChartSeries.h"

#include <QDate>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <cmath>

using quarn::ChartAxis;
using quarn::ChartSeries;
using quarn::HorizontalAxis;
using quarn::VerticalAxis;

namespace {

constexpr int kHintOffset = 16;
constexpr int kHintMaximumWidth = 100;

// An axis reports only when both the axis and its labels are visible.
bool reports(const ChartAxis& pAxis)
{
    return pAxis.visible() && pAxis.labelsVisible();
}

QString formatted(double pValue, const QString& pPattern)
{
    return quarn::formatLocaleFloat(pPattern, pValue);
}

} // namespace

TChartCustom::TChartCustom(QWidget* pOwner) : quarn::Chart(pOwner)
{
    // Labels and hints show numbers as every other control does.
    for (ChartAxis* axis : {&leftAxis(), &topAxis(), &rightAxis(), &bottomAxis()})
        axis->setLabelFormatter(formatted);
}

TChartCustom::~TChartCustom()
{
    FreeHintWindow();
}

void TChartCustom::CalcShowHint()
{
    // All four flags are cleared first, so only the active series found below can set them.
    FHintLeftAxis = FHintTopAxis = FHintRightAxis = FHintBottomAxis = false;
    for (int i = 0; i < seriesCount(); ++i) {
        const ChartSeries* s = series(i);
        if (!s->active())
            continue;
        const VerticalAxis v = s->verticalAxis();
        const HorizontalAxis h = s->horizontalAxis();
        // A series counts for every axis except the one on the opposite side from its own. A
        // left-axis series never sets the right flag, and so on.
        if (FShowHintY && v != VerticalAxis::Right && reports(leftAxis()))
            FHintLeftAxis = true;
        if (FShowHintY && v != VerticalAxis::Left && reports(rightAxis()))
            FHintRightAxis = true;
        if (FShowHintX && h != HorizontalAxis::Bottom && reports(topAxis()))
            FHintTopAxis = true;
        if (FShowHintX && h != HorizontalAxis::Top && reports(bottomAxis()))
            FHintBottomAxis = true;
    }
    // Marks the work as done, so MouseMove calls CalcShowHint only on its first qualifying move.
    FHintAxesFound = true;
}

void TChartCustom::FormatHint(const ChartAxis& pAxis, QString& pText, double pValue) const
{
    if (!pText.isEmpty())
        pText += QLatin1Char(',');
    if (pAxis.dateTime()) {
        // The value is a day count from 1899-12-30; the floor drops the time of day. For example,
        // 2.75 shows as the short date for 1900-01-01.
        const QDate date = QDate(1899, 12, 30).addDays(qint64(std::floor(pValue)));
        pText += QLatin1Char('"') + QLocale().toString(date, QLocale::ShortFormat) + QLatin1Char('"');
        return;
    }
    // Values are cut, not rounded, to the shown decimals; a product that lands
    // a hair below a whole step (0.29 x 100) counts as that step.
    const QString format = pAxis.labelFormat();
    const int dot = format.indexOf(QLatin1Char('.'));
    // The number of decimals is the count of characters after the first dot of the label format:
    // "0.00" gives 2. The power is capped at 10^15.
    const int decimals = dot < 0 ? 0 : int(format.size()) - dot - 1;
    const double c = std::pow(10.0, std::min(decimals, 15));
    const double scaled = pValue * c;
    const double nearest = std::round(scaled);
    // For 0.29 with two decimals, 28.999999999999996 lies within the tolerance of 29, so the hint
    // shows 0.29. For 0.297, 29.7 is not close to a whole step, so the floor gives 29 and the hint
    // shows 0.29. Because floor goes toward minus infinity, -0.297 shows -0.30.
    const double whole = std::abs(scaled - nearest) <= 1e-9 * std::max(1.0, std::abs(scaled)) ? nearest : std::floor(scaled);
    pText += formatted(whole / c, format);
}

void TChartCustom::FreeHintWindow()
{
    // The QPointer is null once the label has been deleted elsewhere, so this deletes only a live
    // label.
    if (FHintWindow) {
        FHintWindow->hide();
        delete FHintWindow.data();
    }
    FHintWindow = nullptr;
}

void TChartCustom::MouseMove(Qt::KeyboardModifiers, int pX, int pY)
{
    // Nothing happens until the mouse has entered the chart and at least one hint direction is
    // switched on.
    if (!FMouseInChart || !(FShowHintX || FShowHintY))
        return;
    if (!FHintAxesFound)
        CalcShowHint();
    if (!(FHintLeftAxis || FHintTopAxis || FHintRightAxis || FHintBottomAxis))
        return;
    const QRect plot = plotRect();
    // The plot edges count as inside. Anywhere else removes the tip.
    if (pX < plot.left() || pX > plot.right() || pY < plot.top() || pY > plot.bottom()) {
        FreeHintWindow();
        return;
    }
    // The tip sits 16 pixels right of and below the pointer, in screen coordinates.
    const QPoint position = mapToGlobal(QPoint(pX + kHintOffset, pY + kHintOffset));
    QString text;
    // Parts are joined in the order left, bottom, right, top. The vertical axes read pY and the
    // horizontal axes read pX.
    if (FHintLeftAxis)
        FormatHint(leftAxis(), text, leftAxis().pixelToValue(pY));
    if (FHintBottomAxis)
        FormatHint(bottomAxis(), text, bottomAxis().pixelToValue(pX));
    if (FHintRightAxis)
        FormatHint(rightAxis(), text, rightAxis().pixelToValue(pY));
    if (FHintTopAxis)
        FormatHint(topAxis(), text, topAxis().pixelToValue(pX));
    bool show = true;
    if (FOnShowCustomHint)
        FOnShowCustomHint(this, show, pX, pY, text);
    if (!show) {
        FreeHintWindow();
        return;
    }
    if (!FHintWindow) {
        // One label is kept and reused across moves. Its palette copies the tool-tip colours so it
        // looks like a system tip.
        FHintWindow = new QLabel(this, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        FHintWindow->setAutoFillBackground(true);
        QPalette palette = FHintWindow->palette();
        palette.setColor(QPalette::Window, palette.color(QPalette::ToolTipBase));
        palette.setColor(QPalette::WindowText, palette.color(QPalette::ToolTipText));
        FHintWindow->setPalette(palette);
        FHintWindow->setWordWrap(true);
        FHintWindow->setMargin(2);
    }
    FHintWindow->setText(text);
    // The text is measured wrapped at 100 pixels. The extra 6 pixels leave room for the label's
    // 2-pixel margin.
    const QRect fit = FHintWindow->fontMetrics().boundingRect(QRect(0, 0, kHintMaximumWidth, 10000),
                                                               Qt::TextWordWrap, text);
    FHintWindow->resize(fit.width() + 6, fit.height() + 6);
    FHintWindow->move(position);
    FHintWindow->show();
    FHintWindow->update();
}

void TChartCustom::CMMouseEnter()
{
    FMouseInChart = true;
}

void TChartCustom::CMMouseLeave()
{
    FMouseInChart = false;
    FreeHintWindow();
}

void TChartCustom::ScaleBottomAxis(double pRatio)
{
    scaleBottomAxis(*this, pRatio);
}

void TChartCustom::mouseMoveEvent(QMouseEvent* pEvent)
{
    // The base handler runs first so the chart keeps its own mouse behaviour.
    quarn::Chart::mouseMoveEvent(pEvent);
    const QPoint at = pEvent->position().toPoint();
    MouseMove(pEvent->modifiers(), at.x(), at.y());
}

void TChartCustom::enterEvent(QEnterEvent* pEvent)
{
    quarn::Chart::enterEvent(pEvent);
    CMMouseEnter();
}

void TChartCustom::leaveEvent(QEvent* pEvent)
{
    quarn::Chart::leaveEvent(pEvent);
    CMMouseLeave();
}

void scaleBottomAxis(quarn::Chart& pChart, double pRatio)
{
    const int height = pChart.plotHeight();
    // Skips a plot with no height (it would divide by zero). It also skips a ratio that is zero,
    // negative, NaN or infinite; the !(> 0) test catches NaN as well.
    if (height <= 0 || !(pRatio > 0.0) || !std::isfinite(pRatio))
        return;
    const ChartAxis& left = pChart.leftAxis();
    ChartAxis& bottom = pChart.bottomAxis();
    // With a left range of 0..100, a 400×200 plot and ratio 1, the bottom axis spans 100·400/200 =
    // 200 units from its minimum. One pixel then covers 0.5 units on both axes.
    bottom.setMaximum((left.maximum() - left.minimum()) * pChart.plotWidth() / height / pRatio + bottom.minimum());
}
