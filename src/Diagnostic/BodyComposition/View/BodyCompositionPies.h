#pragma once
// What the analysis page and the hard copy share of their pies.

#include <QColor>
#include <QString>

class BodyCompositionData;

namespace quarn {
class PieSeries;
}

namespace quarn::bodycomp {

struct PieSlice {
    QString label;
    QColor colour;
};

// The fat pie: fat, then lean. A record may store its masses in two units,
// so both slices hold kilograms. Turned to 270 degrees when half the weight
// or more is fat, else 135.
void fillFatPie(PieSeries& pPie, const BodyCompositionData& pData, const PieSlice& pFat, const PieSlice& pLean);

// Marks each slice with its label and its share of the whole, the share
// formatted with pPattern ("##0.# %").
void markSliceShares(PieSeries& pPie, const QString& pPattern);

} // namespace quarn::bodycomp
