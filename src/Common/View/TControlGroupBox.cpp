/*
 * Joins a Qt group box to BoxProtocol. The destructor body calls destroying() before the QGroupBox
 * part is torn down.
 */
#include "Common/View/TControlGroupBox.h"

TControlGroupBox::TControlGroupBox(QWidget* pOwner) : TControlGroupBox(pOwner, quarn::BoxStage::Base) {}

TControlGroupBox::TControlGroupBox(QWidget* pOwner, quarn::BoxStage)
    : QGroupBox(pOwner), BoxProtocol(static_cast<QWidget&>(*this))
{
}

TControlGroupBox::~TControlGroupBox() { destroying(); }
