/*
 * Fills and labels the pie series that the analysis page and the hard copy draw alike; callers
 * supply the labels and colours.
 */
#include "Diagnostic/BodyComposition/View/BodyCompositionPies.h"

#include "Common/View/LocaleNumbers.h"
#include "Diagnostic/BodyComposition/Model/BodyCompositionData.h"
#include "Platform/Chart/Chart.h"
#include "Platform/Chart/ChartSeries.h"

namespace quarn::bodycomp {

void fillFatPie(PieSeries& pPie, const BodyCompositionData& pData, const PieSlice& pFat, const PieSlice& pLean)
{
    pPie.clear();
    pPie.add(pData.fatMass().convertToKilograms(), pFat.label, pFat.colour);
    pPie.add(pData.leanBodyMass().convertToKilograms(), pLean.label, pLean.colour);
    // A record with no percentage counts as 0 %, so its pie is turned to 135 degrees.
    const double lFatShare = pData.percentageOfWeight(pData.fatMass()).value_or(0.0);
    pPie.setRotationAngle(lFatShare >= 50.0 ? 270 : 135);
}

void markSliceShares(PieSeries& pPie, const QString& pPattern)
{
    pPie.setMarksVisible(true);
    pPie.setMarkTextHandler([pPattern](const ChartSeries& pSeries, int pIndex) {
        // Shares are worked out when a mark is drawn, from the series' values at that time.
        // Negative values add nothing to the total, and an all-zero series shows 0. Example:
        // slices of 15 and 60 give a total of 75, so the shares are 20 and 80.
        double lTotal = 0.0;
        for (int i = 0; i < pSeries.count(); ++i)
            lTotal += pSeries.y(i) > 0 ? pSeries.y(i) : 0.0;
        const double lShare = lTotal > 0 ? pSeries.y(pIndex) / lTotal * 100.0 : 0.0;
        return pSeries.label(pIndex) + " " + formatLocaleFloat(pPattern, lShare);
    });
}

} // namespace quarn::bodycomp
