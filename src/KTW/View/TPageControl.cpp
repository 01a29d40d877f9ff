/*
 * Routes every page change the user makes through selectByUser: a left click on a tab, the arrow
 * keys on the tab bar, and Ctrl+Tab or Ctrl+PageUp/PageDown on the control. selectByUser asks
 * OnChanging before switching and runs OnChange afterwards. The tab bar does not switch pages
 * itself: it passes left presses and arrow keys to its owner, and it swallows left releases and
 * wheel turns. neighbour finds the next visible, enabled tab for a key step. The arrow keys stop
 * at the ends, while the Ctrl keys wrap around.
 */
#include "KTW/View/TPageControl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

TPageControlTabBar::TPageControlTabBar(TPageControl& pOwner) : QTabBar(&pOwner), fOwner(pOwner)
{
}

void TPageControlTabBar::mousePressEvent(QMouseEvent* pEvent)
{
    // The tab bar would switch on the press itself; the owner asks first.
    if (pEvent->button() == Qt::LeftButton) {
        // A press outside every tab gives -1. A press on a hidden or disabled tab changes nothing,
        // but the press is still consumed.
        const int lIndex = tabAt(pEvent->position().toPoint());
        if (lIndex >= 0 && isTabEnabled(lIndex) && isTabVisible(lIndex))
            fOwner.selectByUser(lIndex);
        pEvent->accept();
        return;
    }
    QTabBar::mousePressEvent(pEvent);
}

void TPageControlTabBar::mouseReleaseEvent(QMouseEvent* pEvent)
{
    // The left release is swallowed to match the swallowed press, so the base bar gets neither
    // half of a left click.
    if (pEvent->button() == Qt::LeftButton) {
        pEvent->accept();
        return;
    }
    QTabBar::mouseReleaseEvent(pEvent);
}

void TPageControlTabBar::keyPressEvent(QKeyEvent* pEvent)
{
    switch (pEvent->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down: {
        const bool lBack = pEvent->key() == Qt::Key_Left || pEvent->key() == Qt::Key_Up;
        // The arrow keys do not wrap: Right on the last usable tab gives -1, and the page stays.
        const int lIndex = fOwner.neighbour(lBack ? -1 : 1, false);
        if (lIndex >= 0)
            fOwner.selectByUser(lIndex);
        pEvent->accept();
        return;
    }
    default:
        QTabBar::keyPressEvent(pEvent);
    }
}

void TPageControlTabBar::wheelEvent(QWheelEvent* pEvent)
{
    // Pages change by click or key only.
    pEvent->accept();
}

TPageControl::TPageControl(QWidget* pParent) : QTabWidget(pParent)
{
    setTabBar(new TPageControlTabBar(*this));
}

void TPageControl::setActivePage(QWidget* pPage)
{
    setCurrentWidget(pPage);
}

void TPageControl::setTabVisible(QWidget* pPage, bool pVisible)
{
    QTabWidget::setTabVisible(indexOf(pPage), pVisible);
}

bool TPageControl::tabVisible(QWidget* pPage) const
{
    return isTabVisible(indexOf(pPage));
}

bool TPageControl::selectByUser(int pIndex)
{
    // A request for the current page is refused before OnChanging runs, so the leave handlers run
    // only when the page really changes.
    if (pIndex < 0 || pIndex >= count() || pIndex == currentIndex())
        return false;
    // lAllow starts true, so with no OnChanging handler every change goes through.
    bool lAllow = true;
    if (OnChanging)
        OnChanging(this, lAllow);
    if (!lAllow)
        return false;
    setCurrentIndex(pIndex);
    if (OnChange)
        OnChange(this);
    return true;
}

int TPageControl::neighbour(int pStep, bool pWrap) const
{
    const int lCount = count();
    int lIndex = currentIndex();
    // The loop takes at most lCount-1 steps, so the current tab is never returned. Example: with 4
    // tabs, current tab 3, step +1 and wrapping on, index 4 wraps to 0; if tab 0 is hidden, tab 1
    // is tried next.
    for (int i = 1; i < lCount; ++i) {
        lIndex += pStep;
        if (lIndex < 0 || lIndex >= lCount) {
            if (!pWrap)
                return -1;
            // Adding lCount first turns a step of -1 from index 0 into lCount-1, rather than a
            // negative remainder.
            lIndex = (lIndex + lCount) % lCount;
        }
        if (isTabVisible(lIndex) && isTabEnabled(lIndex))
            return lIndex;
    }
    return -1;
}

void TPageControl::keyPressEvent(QKeyEvent* pEvent)
{
    // Ctrl+Tab and Ctrl+PageUp/PageDown would switch pages behind our back.
    const bool lControl = pEvent->modifiers() & Qt::ControlModifier;
    int lStep = 0;
    if (lControl && pEvent->key() == Qt::Key_Tab)
        lStep = 1;
    else if (lControl && pEvent->key() == Qt::Key_Backtab)
        lStep = -1;
    else if (lControl && pEvent->key() == Qt::Key_PageDown)
        lStep = 1;
    else if (lControl && pEvent->key() == Qt::Key_PageUp)
        lStep = -1;
    // Any other key, including Ctrl with any other key, goes to the tab widget unchanged.
    if (lStep == 0) {
        QTabWidget::keyPressEvent(pEvent);
        return;
    }
    // Unlike the tab bar's arrow keys, these keys wrap around the ends.
    const int lIndex = neighbour(lStep, true);
    if (lIndex >= 0)
        selectByUser(lIndex);
    pEvent->accept();
}
