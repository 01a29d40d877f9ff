#pragma once
// One axis of a Chart: its range, labels, grid and where it crosses the plot.
// Pixel conversions use the plot rectangle of the chart's last layout.

#include <QFont>
#include <QPen>
#include <QString>
#include <functional>
#include <vector>

namespace quarn {

class Chart;

class ChartAxis {
public:
    enum class Side { Left, Top, Right, Bottom };

    ChartAxis(Chart& pChart, Side pSide);
    ChartAxis(const ChartAxis&) = delete;
    ChartAxis& operator=(const ChartAxis&) = delete;

    Side side() const { return mSide; }
    bool horizontal() const { return mSide == Side::Top || mSide == Side::Bottom; }
    Chart& chart() const { return mChart; }

    double minimum() const { return mMinimum; }
    double maximum() const { return mMaximum; }
    // Setting an end switches automatic scaling off.
    void setMinimum(double pValue);
    void setMaximum(double pValue);
    void setMinMax(double pMinimum, double pMaximum);
    // Automatic axes take their range from the active series at each layout.
    bool automatic() const { return mAutomatic; }
    void setAutomatic(bool pOn);

    // Desired distance of labels and grid lines; 0 chooses one. Widened when
    // labels would crowd.
    double increment() const { return mIncrement; }
    void setIncrement(double pValue);

    bool visible() const { return mVisible; }
    void setVisible(bool pOn);
    bool labelsVisible() const { return mLabelsVisible; }
    void setLabelsVisible(bool pOn);
    // A float pattern such as "#,##0.#"; the formatter turns values into text.
    QString labelFormat() const { return mLabelFormat; }
    void setLabelFormat(const QString& pFormat);
    using LabelFormatter = std::function<QString(double pValue, const QString& pFormat)>;
    void setLabelFormatter(LabelFormatter pFormatter);
    QString labelText(double pValue) const;
    // Values are days since 1899-12-30 and labels show dates.
    bool dateTime() const { return mDateTime; }
    void setDateTime(bool pOn) { mDateTime = pOn; }
    QFont labelsFont() const { return mLabelsFont; }
    void setLabelsFont(const QFont& pFont);
    // Drawn beyond the labels, along the axis (turned on vertical axes); none when empty.
    QString title() const { return mTitle; }
    void setTitle(const QString& pTitle);
    QFont titleFont() const { return mTitleFont; }
    void setTitleFont(const QFont& pFont);

    QPen axisPen() const { return mAxisPen; }
    void setAxisPen(const QPen& pPen);
    QPen gridPen() const { return mGridPen; }
    void setGridPen(const QPen& pPen);
    bool gridVisible() const { return mGridVisible; }
    void setGridVisible(bool pOn);
    int tickLength() const { return mTickLength; }
    void setTickLength(int pPixels);

    // Where the axis crosses the plot, in percent of the plot's extent from its
    // own edge (left and top axes from the left and top, the others from the
    // right and bottom).
    double positionPercent() const { return mPositionPercent; }
    void setPositionPercent(double pPercent);

    // Pixel span of the axis from the last layout.
    int startPosition() const { return mStart; }
    int endPosition() const { return mEnd; }
    int length() const { return mEnd - mStart; }
    // Pixel of the axis line itself (x of a vertical axis, y of a horizontal one).
    int position() const { return mPosition; }

    // An empty range maps every value to the start and every pixel to the
    // minimum instead of dividing by zero.
    double valueToPixelF(double pValue) const;
    int valueToPixel(double pValue) const;
    double pixelToValue(double pPixel) const;

    // Label values of the current range, as the last layout placed them.
    std::vector<double> labelValues() const;

    // Called by the chart's layout.
    void setPixelSpan(int pStart, int pEnd, int pPosition);
    void setRangeQuietly(double pMinimum, double pMaximum);

private:
    double step() const;

    Chart& mChart;
    Side mSide;
    double mMinimum = 0.0;
    double mMaximum = 0.0;
    bool mAutomatic = true;
    double mIncrement = 0.0;
    bool mVisible = true;
    bool mLabelsVisible = true;
    QString mLabelFormat;
    LabelFormatter mFormatter;
    bool mDateTime = false;
    QFont mLabelsFont;
    QString mTitle;
    QFont mTitleFont;
    QPen mAxisPen;
    QPen mGridPen;
    bool mGridVisible = true;
    int mTickLength = 4;
    double mPositionPercent = 0.0;
    int mStart = 0;
    int mEnd = 0;
    int mPosition = 0;
};

// The pattern formatter axes use unless given another: the digits after the
// pattern's first "." give the decimals, "," groups thousands; the separators are
// those of the default locale, as in the edits.
QString formatAxisValue(double pValue, const QString& pFormat);

// A font given in points as the chart draws it: in chart pixels of 1/96 inch,
// so a layout does not depend on the device it is drawn on.
QFont chartFont(const QFont& pFont);

} // namespace quarn
