/*
 * Stores one tool button's settings. Each setter stores its value and then calls the change event,
 * if one is set, with the application object as sender and the button's index.
 */
#include "Common/View/ButtonDefinition.h"

#include <QCoreApplication>

ButtonDefinition::ButtonDefinition(const QString& pCaption, const QString& pHint, NotifyEvent pOnClick,
                                   int pImageIndex, bool pEnabled, int pSeparator, int pIndex)
    : fCaption(pCaption), fHint(pHint), fOnClick(std::move(pOnClick)), fImageIndex(pImageIndex),
      fEnabled(pEnabled), fSeparator(pSeparator), fIndex(pIndex)
{
}

void ButtonDefinition::setEnabled(bool pEnabled)
{
    fEnabled = pEnabled;
    notifyChanged();
}

void ButtonDefinition::setVisible(bool pVisible)
{
    fVisible = pVisible;
    notifyChanged();
}

void ButtonDefinition::notifyChanged()
{
    if (fChanged)
        fChanged(QCoreApplication::instance(), *this, fIndex);
}
