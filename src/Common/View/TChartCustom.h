#pragma once
// The views' chart: while the mouse moves over the plot it shows the axis
// values under the pointer in a small tip window, and it can set the bottom
// axis so that both axes keep a chosen scale ratio.

#include "Platform/Chart/Chart.h"

#include <QPointer>
#include <functional>

#include <QLabel>

class TChartCustom : public quarn::Chart {
    Q_OBJECT
public:
    // Sender, show flag (true on entry), mouse x and y in client pixels, the
    // hint text. The flag and the text the handler leaves are used.
    using TShowCustomHintEvent = std::function<void(QObject* pSender, bool& pShow, int pX, int pY, QString& pHint)>;

    explicit TChartCustom(QWidget* pOwner = nullptr);
    ~TChartCustom() override;

    bool ShowHintX() const { return FShowHintX; }
    void SetShowHintX(bool pOn) { FShowHintX = pOn; }
    bool ShowHintY() const { return FShowHintY; }
    void SetShowHintY(bool pOn) { FShowHintY = pOn; }
    void SetOnShowCustomHint(TShowCustomHintEvent pHandler) { FOnShowCustomHint = std::move(pHandler); }

    void CalcShowHint();
    void ScaleBottomAxis(double pRatio);
    void MouseMove(Qt::KeyboardModifiers pShift, int pX, int pY);
    void FormatHint(const quarn::ChartAxis& pAxis, QString& pText, double pValue) const;
    void FreeHintWindow();
    void CMMouseEnter();
    void CMMouseLeave();

    // The tip window while one is shown.
    QLabel* hintWindow() const { return FHintWindow; }

protected:
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void enterEvent(QEnterEvent* pEvent) override;
    void leaveEvent(QEvent* pEvent) override;

private:
    QPointer<QLabel> FHintWindow;
    TShowCustomHintEvent FOnShowCustomHint;
    bool FMouseInChart = false;
    bool FHintAxesFound = false;
    bool FHintLeftAxis = false;
    bool FHintTopAxis = false;
    bool FHintRightAxis = false;
    bool FHintBottomAxis = false;
    bool FShowHintX = false;
    bool FShowHintY = false;
};

// Sets the bottom axis maximum so that one pixel spans pRatio times as many
// vertical units as horizontal ones, from the last layout's plot size.
void scaleBottomAxis(quarn::Chart& pChart, double pRatio);
