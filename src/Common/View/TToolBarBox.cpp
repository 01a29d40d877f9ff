/*
 * Makes a fixed QToolBar box that cannot be moved or floated and calls destroying() from its
 * destructor.
 */
#include "Common/View/TToolBarBox.h"

TToolBarBox::TToolBarBox(QWidget* pOwner) : TToolBarBox(pOwner, quarn::BoxStage::Base) {}

TToolBarBox::TToolBarBox(QWidget* pOwner, quarn::BoxStage)
    : QToolBar(pOwner), BoxProtocol(static_cast<QWidget&>(*this))
{
    setMovable(false);
    setFloatable(false);
}

TToolBarBox::~TToolBarBox() { destroying(); }
