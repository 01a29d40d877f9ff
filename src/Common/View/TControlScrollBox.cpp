/*
 * Builds the scroll box with a fresh client widget handed to the scroll area, which owns it from
 * then on. The destructor calls destroying() before the area is torn down.
 */
#include "Common/View/TControlScrollBox.h"

TControlScrollBox::TControlScrollBox(QWidget* pOwner) : TControlScrollBox(pOwner, quarn::BoxStage::Base) {}

TControlScrollBox::TControlScrollBox(QWidget* pOwner, quarn::BoxStage)
    : QScrollArea(pOwner), BoxProtocol(static_cast<QWidget&>(*this)), fClient(new QWidget)
{
    setWidgetResizable(true);
    setWidget(fClient);
}

TControlScrollBox::~TControlScrollBox() { destroying(); }
