/*
 * Classifies a test's means by walking a table ordered from most to least severe. rowOf picks the
 * first bounded row whose atLeast check passes. If none passes, it picks the Normal row when any
 * mean exists and the Unknown row otherwise. Classification and recommendation are read from the
 * same row, so the two always agree. literals() gives the same seven texts in reverse order, from
 * Unknown up to the most severe.
 */
#include "Diagnostic/BloodPressure/Model/NIHNIBPReferenceModel.h"

#include "Common/Model/Sink.h"

namespace {

struct Row {
    double systolic;
    double diastolic;
    const char* literal;
    const char* recommendation;
};

// The first row whose bound the test reaches classifies it; the last two
// rows are "has any mean" and "has none".
constexpr Row kRows[] = {
    {210.0, 120.0, "Very Severe Hypertension", "Evaluate or refer to specialist care immediately."},
    {180.0, 110.0, "Severe Hypertension", "Evaluate or refer to specialist care within 1 week."},
    {160.0, 100.0, "Moderate Hypertension", "Evaluate or refer to specialist care within 1 month."},
    {140.0, 90.0, "Mild Hypertension", "Confirm within 2 months."},
    {130.0, 85.0, "High Normal", "Recheck in 1 year."},
    {0.0, 0.0, "Normal", "Recheck in 2 years."},
    {0.0, 0.0, "Unknown", "None."},
};
constexpr int kBoundRows = 5;

} // namespace

void NIHNIBPReferenceModel::write(Sink& pSink) const { pSink.writeInt(NIH_TAG); }

std::vector<CharString> NIHNIBPReferenceModel::literals() const
{
    return {CharString("Unknown"),           CharString("Normal"),
            CharString("High Normal"),       CharString("Mild Hypertension"),
            CharString("Moderate Hypertension"), CharString("Severe Hypertension"),
            CharString("Very Severe Hypertension")};
}

// Only rows 0 to 4 are tested; the zero bounds of rows 5 and 6 are never checked. Example: if
// atLeast(140, 90) passes but the three stricter checks fail, the loop returns 3, which is Mild
// Hypertension with "Confirm within 2 months."
int NIHNIBPReferenceModel::rowOf(const Means& pMeans)
{
    const Means& lMeans = pMeans;
    for (int i = 0; i < kBoundRows; ++i)
        if (lMeans.atLeast(kRows[i].systolic, kRows[i].diastolic))
            return i;
    return lMeans.any() ? kBoundRows : kBoundRows + 1;
}

CharString NIHNIBPReferenceModel::classificationOf(const Means& pMeans) const
{
    return CharString(kRows[rowOf(pMeans)].literal);
}

CharString NIHNIBPReferenceModel::recommendationsOf(const Means& pMeans) const
{
    return CharString(kRows[rowOf(pMeans)].recommendation);
}
