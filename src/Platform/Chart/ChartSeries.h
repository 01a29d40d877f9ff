#pragma once
// The series a Chart draws: fast line, point, bar and pie. A series reads its
// points through its two value lists; a series whose lists are replaced by
// lists over outside data never copies that data.

#include "Platform/Chart/ChartValueList.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPen>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace quarn {

class Chart;
class ChartAxis;

enum class HorizontalAxis { Bottom, Top, Both };
enum class VerticalAxis { Left, Right, Both };

// The small text boxes a series may draw at its points.
struct ChartMarks {
    bool visible = false;
    QColor background = QColor(255, 255, 225);
    QFont font;
    int arrowLength = 8;
    // The box centred on its point instead of above it.
    bool centred = false;
    ChartMarks();
};

class ChartSeries : public QObject {
    Q_OBJECT
public:
    enum class Kind { FastLine, Point, Bar, Pie };

    ~ChartSeries() override;

    virtual Kind kind() const = 0;

    // Puts the series on a chart (appended to its series) or, with null, takes
    // it off. The series keeps its owner; the chart never deletes it.
    void setParentChart(Chart* pChart);
    Chart* parentChart() const { return mChart; }

    QString title() const { return mTitle; }
    void setTitle(const QString& pTitle);
    QColor color() const { return mColor; }
    void setColor(const QColor& pColor);
    // Style and width of lines; the colour is the series colour.
    QPen pen() const { return mPen; }
    void setPen(const QPen& pPen);
    bool active() const { return mActive; }
    void setActive(bool pOn);
    bool showInLegend() const { return mShowInLegend; }
    void setShowInLegend(bool pOn) { mShowInLegend = pOn; }
    HorizontalAxis horizontalAxis() const { return mHorizontalAxis; }
    void setHorizontalAxis(HorizontalAxis pAxis);
    VerticalAxis verticalAxis() const { return mVerticalAxis; }
    void setVerticalAxis(VerticalAxis pAxis);

    // Points. The count is the Y list's; X of point i is i when the X list is
    // shorter.
    int count() const;
    double x(int pIndex) const;
    double y(int pIndex) const;
    QString label(int pIndex) const;
    // The point's own colour, else the series colour.
    QColor pointColor(int pIndex) const;
    // The colour the point was added with; invalid when none.
    QColor ownPointColor(int pIndex) const;
    // Appends to the series' own lists; -1 when its lists are outside lists.
    int addXY(double pX, double pY, const QString& pLabel = QString(), const QColor& pColor = QColor());
    int add(double pY, const QString& pLabel = QString(), const QColor& pColor = QColor());
    // Clears points through the lists (outside lists ignore it).
    void clear();
    // Space for that many points in the series' own lists.
    void reserve(int pCapacity);

    ChartValueList& xValues() const { return *mX; }
    ChartValueList& yValues() const { return *mY; }
    // Replaces a list; the old one is destroyed.
    void setXValues(std::unique_ptr<ChartValueList> pList);
    void setYValues(std::unique_ptr<ChartValueList> pList);

    bool valueRange(bool pX, double& pMinimum, double& pMaximum) const;

    ChartMarks& marks() { return mMarks; }
    const ChartMarks& marks() const { return mMarks; }
    void setMarksVisible(bool pOn);
    // Answers the text of point i's mark; without one the label, else the value.
    using MarkTextHandler = std::function<QString(const ChartSeries& pSeries, int pIndex)>;
    void setMarkTextHandler(MarkTextHandler pHandler) { mMarkText = std::move(pHandler); }
    QString markText(int pIndex) const;

    // Asks the chart to repaint, when its automatic repaint is on.
    void repaint();

    // Chart use: draw onto a painter laid out by the chart.
    virtual void draw(QPainter& pPainter) const = 0;
    virtual void drawMarks(QPainter& pPainter) const;
    const ChartAxis& horizontalAxisObject() const;
    const ChartAxis& verticalAxisObject() const;
    void detachFromChart() { mChart = nullptr; }

protected:
    explicit ChartSeries(QObject* pOwner);
    void drawMark(QPainter& pPainter, const QPointF& pAt, const QString& pText) const;
    // The visible index range of a series whose X values ascend (one point of
    // margin each side); all points otherwise.
    void visibleRange(int& pFirst, int& pLast) const;

private:
    void changed();

    QPointer<Chart> mChart;
    QString mTitle;
    QColor mColor = Qt::red;
    QPen mPen;
    bool mActive = true;
    bool mShowInLegend = true;
    HorizontalAxis mHorizontalAxis = HorizontalAxis::Bottom;
    VerticalAxis mVerticalAxis = VerticalAxis::Left;
    std::unique_ptr<ChartValueList> mX;
    std::unique_ptr<ChartValueList> mY;
    std::vector<QString> mLabels;
    std::vector<QColor> mColors;
    ChartMarks mMarks;
    MarkTextHandler mMarkText;
};

// A polyline through the points in order. Where many points share a pixel
// column, the column gets one segment from their minimum to their maximum.
class FastLineSeries : public ChartSeries {
    Q_OBJECT
public:
    explicit FastLineSeries(QObject* pOwner = nullptr);
    Kind kind() const override { return Kind::FastLine; }
    void draw(QPainter& pPainter) const override;
    // Copies every setting (not the points) of another fast-line series.
    void assign(const FastLineSeries& pOther);
};

// A pointer (cross, rectangle or circle) at every point.
class PointSeries : public ChartSeries {
    Q_OBJECT
public:
    enum class Pointer { Cross, Rectangle, Circle };
    explicit PointSeries(QObject* pOwner = nullptr);
    Kind kind() const override { return Kind::Point; }
    void draw(QPainter& pPainter) const override;

    Pointer pointer() const { return mPointer; }
    void setPointer(Pointer pPointer);
    bool pointerVisible() const { return mPointerVisible; }
    void setPointerVisible(bool pOn);
    // Half extents of the pointer, pixels.
    int horizontalSize() const { return mHorizontalSize; }
    int verticalSize() const { return mVerticalSize; }
    void setPointerSize(int pHorizontal, int pVertical);

private:
    Pointer mPointer = Pointer::Rectangle;
    bool mPointerVisible = true;
    int mHorizontalSize = 4;
    int mVerticalSize = 4;
};

// A vertical bar from zero (or the nearer axis end) to each value.
class BarSeries : public ChartSeries {
    Q_OBJECT
public:
    explicit BarSeries(QObject* pOwner = nullptr);
    Kind kind() const override { return Kind::Bar; }
    void draw(QPainter& pPainter) const override;
    // Bar width in percent of the space one point has.
    int barWidthPercent() const { return mBarWidthPercent; }
    void setBarWidthPercent(int pPercent);
    // Bar series side by side at the same x: this one is number pPosition of
    // pCount sharing each point's width.
    void setSideBySide(int pPosition, int pCount);
    QRectF barRect(int pIndex) const;
    // Each mark over its own bar, where the bar's value ends.
    void drawMarks(QPainter& pPainter) const override;

private:
    int mBarWidthPercent = 70;
    int mSidePosition = 0;
    int mSideCount = 1;
};

// A circle of slices, one per positive value, clockwise from twelve o'clock.
class PieSeries : public ChartSeries {
    Q_OBJECT
public:
    explicit PieSeries(QObject* pOwner = nullptr);
    Kind kind() const override { return Kind::Pie; }
    void draw(QPainter& pPainter) const override;
    void drawMarks(QPainter& pPainter) const override;
    // The pie's bounding square in the last layout.
    QRectF pieRect() const;
    // Slice colours where points have none.
    static QColor defaultColor(int pIndex);
    // Degrees the first slice's start is turned counter-clockwise from
    // twelve o'clock.
    int rotationAngle() const { return mRotationAngle; }
    void setRotationAngle(int pDegrees);

private:
    int mRotationAngle = 0;
};

} // namespace quarn
