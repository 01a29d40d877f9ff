#pragma once
// A tabbed page control whose page changes by the user are asked first:
// OnChanging runs while the old page is still current and may refuse, so a
// refused change never shows the other page at all. OnChange runs after a
// change the user made. Pages made current in code ask and tell nobody.

#include "Common/View/NotifyEvent.h"

#include <QTabBar>
#include <QTabWidget>

#include <functional>

class TPageControl;

using TabChangingEvent = std::function<void(QObject* pSender, bool& pAllowChange)>;

class TPageControlTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit TPageControlTabBar(TPageControl& pOwner);

protected:
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void wheelEvent(QWheelEvent* pEvent) override;

private:
    TPageControl& fOwner;
};

class TPageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit TPageControl(QWidget* pParent = nullptr);

    QWidget* activePage() const { return currentWidget(); }
    // In code: neither OnChanging nor OnChange runs.
    void setActivePage(QWidget* pPage);
    void setTabVisible(QWidget* pPage, bool pVisible);
    bool tabVisible(QWidget* pPage) const;

    // The user's way to another page: asks OnChanging, then changes and runs
    // OnChange. False when the page stayed.
    bool selectByUser(int pIndex);
    // The next visible and enabled tab from the current one in direction
    // pStep (+1 or -1), wrapping when pWrap; -1 when there is none.
    int neighbour(int pStep, bool pWrap) const;

    TabChangingEvent OnChanging;
    NotifyEvent OnChange;

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;
};
