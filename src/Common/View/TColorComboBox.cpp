/*
 * Fills the combo box with one row per entry of the pen colour table, each with a black-outlined
 * swatch icon. Rows map to table entries by position, and a remembered colour stands in when no
 * row is selected.
 */
#include "Common/View/TColorComboBox.h"

#include "Diagnostic/Common/Model/PixelContext.h"
#include "Platform/Chart/ChartColor.h"

#include <QPainter>
#include <QPixmap>

TColorComboBox::TColorComboBox(QWidget* pOwner) : QComboBox(pOwner)
{
    setIconSize(QSize(14, 10));
    loadColors();
}

void TColorComboBox::loadColors()
{
    // Signals are blocked, so clearing and refilling the list emits no index changes.
    const QSignalBlocker lQuiet(this);
    clear();
    for (const auto& [lColor, lName] : penColorNames()) {
        QPixmap lSwatch(iconSize());
        lSwatch.fill(quarn::colorFromRef(lColor));
        QPainter lPainter(&lSwatch);
        lPainter.setPen(Qt::black);
        // The rectangle is shrunk by one pixel so the outline's right and bottom edges fall inside
        // the pixmap.
        lPainter.drawRect(lSwatch.rect().adjusted(0, 0, -1, -1));
        lPainter.end();
        addItem(QIcon(lSwatch), QString::fromStdString(lName));
    }
    // The list starts with no selection, so getSelectedColor returns black until a colour is set.
    setCurrentIndex(-1);
    fLoaded = clBlack;
}

PenColorEnum TColorComboBox::getSelectedColor() const
{
    const int lRow = currentIndex();
    const auto& lTable = penColorNames();
    if (lRow < 0 || lRow >= static_cast<int>(lTable.size()))
        return fLoaded;
    return lTable[static_cast<std::size_t>(lRow)].first;
}

void TColorComboBox::setSelectedColor(PenColorEnum pColor)
{
    // The colour is stored even when no row matches it, so reading it back still returns it.
    fLoaded = pColor;
    const auto& lTable = penColorNames();
    for (std::size_t i = 0; i < lTable.size(); ++i) {
        if (lTable[i].first == pColor) {
            setCurrentIndex(static_cast<int>(i));
            return;
        }
    }
    setCurrentIndex(-1);
}
