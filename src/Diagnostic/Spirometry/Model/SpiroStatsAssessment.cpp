/*
 * Builds the text cells of the results table for one SpiroData. The constructor decides which
 * column each kind of cell goes to, from whether post-bronchodilator trials exist and whether
 * every trial is wanted. rowInfo then maps a row to a quantity, asks the data's reference model
 * for its prediction at the test date, measures the best trial (and either the best post trial or
 * the first five trials) and formats each value. Missing values travel as NaN and come out as
 * empty text, so no cell needs its own "absent" flag.
 */
#include "Diagnostic/Spirometry/Model/SpiroStatsAssessment.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/CharString.h"
#include "Common/Model/Percentage.h"
#include "Diagnostic/Spirometry/Model/SpiroData.h"

#include <cmath>
#include <limits>

namespace {

// NaN marks "no value" through every calculation below; it propagates through arithmetic and
// text() turns it into an empty cell.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// An invalid flow (a trial whose volume never reaches the fraction) becomes NaN rather than a
// number.
double flowOf(const Flow& pFlow)
{
    return pFlow.valid() ? pFlow.litresPerSecond() : kNone;
}

// Fixed-point text right-aligned in the field; empty for no value.
std::string text(double pValue, int pDecimals, int pWidth)
{
    if (!std::isfinite(pValue))
        return "";
    return CharString(pValue, pDecimals, false, pWidth, 2).toString();
}

// Both operands are narrowed to float before the Percentage class combines them, so %Pred and
// %Change carry single precision.
double percentage(double pPart, double pWhole)
{
    return Percentage(static_cast<float>(pPart), static_cast<float>(pWhole)).value();
}

} // namespace

// Cell kinds: 0 Pred, 1 Pre/Best, 2 %Pred, 3 Post, 4 post %Pred, 5 %Change, 6 to 10 trials one to
// five. Any kind left at -1 is silently dropped by rowInfo.
SpiroStatsAssessment::SpiroStatsAssessment(const SpiroData& pData, bool pShowAllTrials)
    : fData(pData), fShowAllTrials(pShowAllTrials)
{
    fPositions.fill(-1);
    // Post-bronchodilator data wins over pShowAllTrials, matching columnTitles, so the five trial
    // kinds stay at -1 in that layout.
    if (fData.hasPostBronchoWaves()) {
        for (int k = 0; k <= 5; ++k)
            fPositions[static_cast<std::size_t>(k)] = k;
    } else if (fShowAllTrials) {
        // All-trials layout: Pred in column 0, trials one to five in columns 1 to 5, Best in 6 and
        // %Pred in 7, which is the order of the eight titles.
        fPositions[0] = 0;
        for (int k = 6; k <= 10; ++k)
            fPositions[static_cast<std::size_t>(k)] = k - 5;
        fPositions[1] = 6;
        fPositions[2] = 7;
    } else {
        fPositions[0] = 0;
        fPositions[1] = 1;
        fPositions[2] = 2;
    }
}

int SpiroStatsAssessment::numRows() const
{
    // The row set is chosen by the raw inspiratory trials, not the processed ones; without them
    // FIVC and PIFR rows disappear.
    return fData.inspWaves().empty() ? 7 : 9;
}

std::vector<std::string> SpiroStatsAssessment::columnTitles() const
{
    if (fData.hasPostBronchoWaves())
        return {"Pred", "Pre", "%Pred", "Post", "%Pred", "%Change"};
    if (fShowAllTrials)
        return {"Pred", "Trial1", "Trial2", "Trial3", "Trial4", "Trial5", "Best", "%Pred"};
    return {"Pred", "Best", "%Pred"};
}

SpiroStatsAssessment::Quantity SpiroStatsAssessment::quantityOf(int pRow, const char* pWhat) const
{
    // Rows follow the table order; the result indexes kTitles and kUnits, which are laid out in
    // enum order. For example, row 2 is FIVC with 9 rows but FEV1 with 7.
    static const Quantity kWith[] = {FVC, FIVC, FEV1, FEV1_PERCENT, PEFR, PIFR, FEF25, FEF50, FEF75};
    static const Quantity kWithout[] = {FVC, FEV1, FEV1_PERCENT, PEFR, FEF25, FEF50, FEF75};
    QUARN_ASSERT(pRow >= 1 && pRow <= numRows(), pWhat, "SpiroStatsAssessment");
    // pRow - 1 because rows count from 1; the assertion above keeps the index inside the chosen
    // array.
    return numRows() == 9 ? kWith[pRow - 1] : kWithout[pRow - 1];
}

std::string SpiroStatsAssessment::rowTitle(int pRow) const
{
    static const char* const kTitles[] = {"FVC", "FIVC", "FEV1", "FEV1%", "PEFR", "PIFR", "FEF25", "FEF50", "FEF75"};
    return kTitles[quantityOf(pRow, "SpiroStatsAssessment::rowTitle() unknown stat")];
}

std::string SpiroStatsAssessment::rowUnits(int pRow) const
{
    static const char* const kUnits[] = {"[l]", "[l]", "[l]", "[%]", "[l/s]", "[l/s]", "[l/s]", "[l/s]", "[l/s]"};
    return kUnits[quantityOf(pRow, "SpiroStatsAssessment::rowTitle() unknown stat")];
}

std::vector<std::string> SpiroStatsAssessment::rowInfo(int pRow) const
{
    const Quantity lQuantity = quantityOf(pRow, "SpiroStatsAssessment::rowInfo() unknown stat");
    // One cell per column title, all empty at first; any cell no branch below sets stays empty.
    std::vector<std::string> lCells(columnTitles().size());
    const auto lSet = [&](int pKind, const std::string& pText) {
        const int lPosition = fPositions[static_cast<std::size_t>(pKind)];
        if (lPosition >= 0)
            lCells[static_cast<std::size_t>(lPosition)] = pText;
    };
    // FIVC and PIFR come from the best inspiratory trial; every other quantity comes from the best
    // expiratory one.
    const bool lInspiratory = lQuantity == FIVC || lQuantity == PIFR;
    // Casts each trial to the subclass its quantity needs, so it must only receive inspiratory
    // trials for FIVC and PIFR and expiratory ones otherwise, as lInspiratory arranges.
    const auto lMeasured = [lQuantity](const SpiroWaveform& pTrial) {
        switch (lQuantity) {
        case FVC:
            return static_cast<const SpiroExpWaveform&>(pTrial).FVC().litres();
        case FIVC:
            // Inspiratory volumes and flows keep the calibration's sign, so the magnitude is shown
            // and compared with the prediction.
            return std::fabs(static_cast<const SpiroInspWaveform&>(pTrial).FIVC().litres());
        case FEV1:
            return static_cast<const SpiroExpWaveform&>(pTrial).FEV1().litres();
        case FEV1_PERCENT:
            return static_cast<double>(static_cast<const SpiroExpWaveform&>(pTrial).FEV1Percent().value());
        case PEFR:
            return static_cast<const SpiroExpWaveform&>(pTrial).PEF().litresPerSecond();
        case PIFR:
            return std::fabs(static_cast<const SpiroInspWaveform&>(pTrial).PIF().litresPerSecond());
        case FEF25:
            return flowOf(static_cast<const SpiroExpWaveform&>(pTrial).FEF25());
        case FEF50:
            return flowOf(static_cast<const SpiroExpWaveform&>(pTrial).FEF50());
        case FEF75:
            return flowOf(static_cast<const SpiroExpWaveform&>(pTrial).FEF75());
        }
        return kNone;
    };
    const SpiroReferenceModel& lModel = fData.referenceModel();
    const PatientParameters& parm = fData.patientParameters();
    const DateTime& lAt = fData.testDate();
    double lPredicted = kNone;
    // Each prediction is asked for only when the model's has-operation answers true, as the model
    // requires; otherwise it stays NaN.
    switch (lQuantity) {
    case FVC:
        if (lModel.hasFVC(parm, lAt))
            lPredicted = lModel.FVC(parm, lAt).litres();
        break;
    case FIVC:
        if (lModel.hasFIVC(parm, lAt))
            lPredicted = lModel.FIVC(parm, lAt).litres();
        break;
    case FEV1:
        if (lModel.hasFEV1(parm, lAt))
            lPredicted = lModel.FEV1(parm, lAt).litres();
        break;
    case FEV1_PERCENT:
        if (lModel.hasFEV1Percent(parm, lAt))
            lPredicted = lModel.FEV1Percent(parm, lAt).value();
        break;
    case PEFR:
        if (lModel.hasPEFR(parm, lAt))
            lPredicted = lModel.PEFR(parm, lAt).litresPerSecond();
        break;
    case PIFR:
        if (lModel.hasPIFR(parm, lAt))
            lPredicted = lModel.PIFR(parm, lAt).litresPerSecond();
        break;
    case FEF25:
        if (lModel.hasFEF25(parm, lAt))
            lPredicted = lModel.FEF25(parm, lAt).litresPerSecond();
        break;
    case FEF50:
        if (lModel.hasFEF50(parm, lAt))
            lPredicted = lModel.FEF50(parm, lAt).litresPerSecond();
        break;
    case FEF75:
        if (lModel.hasFEF75(parm, lAt))
            lPredicted = lModel.FEF75(parm, lAt).litresPerSecond();
        break;
    }

    double lPre = kNone;
    // No best trial of the needed kind leaves Pre as NaN, so its cell and the percentages built on
    // it come out empty.
    if (lInspiratory ? fData.hasBestInspWave() : fData.hasBestExpWave())
        lPre = lInspiratory ? lMeasured(fData.bestInspWave()) : lMeasured(fData.bestExpWave());
    lSet(1, text(lPre, 2, 6));
    const bool lHasPrediction = std::isfinite(lPredicted);
    if (lHasPrediction) {
        // %Pred is written only with a prediction, for example Pre 3.00 l against Pred 4.00 l
        // gives 75.0.
        lSet(0, text(lPredicted, 2, 5));
        lSet(2, text(percentage(lPre, lPredicted), 1, 5));
    }
    if (fData.hasPostBronchoWaves()) {
        const double lPost =
            lInspiratory ? lMeasured(fData.bestPostInspWave()) : lMeasured(fData.bestPostExpWave());
        lSet(3, text(lPost, 2, 6));
        if (lHasPrediction) {
            lSet(4, text(percentage(lPost, lPredicted), 1, 5));
            // %Change is the post value's change relative to the pre value, for example pre 2.00
            // and post 2.30 give 15.0. Like %Pred it appears only when a prediction exists.
            lSet(5, text(percentage(lPost - lPre, lPre), 1, 5));
        }
    } else if (fShowAllTrials) {
        // Only the first five trials have columns; with fewer trials the remaining columns get
        // empty text.
        for (std::size_t i = 0; i < 5; ++i) {
            std::string lText;
            if (lInspiratory && i < fData.inspSpiroWaves().size())
                lText = text(lMeasured(fData.inspSpiroWaves()[i]), 2, 5);
            else if (!lInspiratory && i < fData.expSpiroWaves().size())
                lText = text(lMeasured(fData.expSpiroWaves()[i]), 2, 5);
            lSet(6 + static_cast<int>(i), lText);
        }
    }
    return lCells;
}
