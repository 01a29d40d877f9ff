#include "Common/View/LabelColumn.h"

#include <QLabel>

#include <algorithm>

namespace quarn {

int fitLabelColumn(std::initializer_list<QLabel*> pLabels, int pAtLeast, int pGap)
{
    int lLeft = pAtLeast;
    for (QLabel* lLabel : pLabels) {
        // A label never sized holds the toolkit's default size, not its own.
        const QSize lOwn = lLabel->testAttribute(Qt::WA_Resized) ? lLabel->size() : QSize();
        const QSize lText = lLabel->sizeHint();
        const int lWidth = std::max(lOwn.width(), lText.width());
        lLabel->resize(lWidth, std::max(lOwn.height(), lText.height()));
        lLeft = std::max(lLeft, lLabel->x() + lWidth + pGap);
    }
    return lLeft;
}

} // namespace quarn
