#pragma once
// The panel box: the base of most designed boxes (see BoxProtocol). It paints
// its bevels, border and colour itself; a caption is kept but never drawn.

#include "Common/View/BoxProtocol.h"

#include <QColor>
#include <QWidget>

class TBox : public QWidget, public quarn::BoxProtocol {
    Q_OBJECT
public:
    enum TBevelCut { bvNone, bvLowered, bvRaised };

    // A plain box: no controls, no OnCreate. A widget owner becomes the parent.
    explicit TBox(QWidget* pOwner = nullptr);
    ~TBox() override;

    // Kept with the box; the box itself never fires it.
    NotifyEvent OnShow;

    TBevelCut BevelOuter() const { return fBevelOuter; }
    void SetBevelOuter(TBevelCut pCut);
    TBevelCut BevelInner() const { return fBevelInner; }
    void SetBevelInner(TBevelCut pCut);
    int BevelWidth() const { return fBevelWidth; }
    void SetBevelWidth(int pWidth);
    int BorderWidth() const { return fBorderWidth; }
    void SetBorderWidth(int pWidth);
    QColor Color() const { return fColor; }
    void SetColor(const QColor& pColor);
    QString Caption() const { return fCaption; }
    void SetCaption(const QString& pCaption) { fCaption = pCaption; }

protected:
    TBox(QWidget* pOwner, quarn::BoxStage pStage);
    void paintEvent(QPaintEvent* pEvent) override;

private:
    TBevelCut fBevelOuter = bvRaised;
    TBevelCut fBevelInner = bvNone;
    int fBevelWidth = 1;
    int fBorderWidth = 0;
    QColor fColor;
    QString fCaption;
};
