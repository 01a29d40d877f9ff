/*
 * Holds the behaviour shared by the classification models. Classification and recommendations both
 * reduce a test to Means through meansOf() and hand them to the subclass's virtual ...Of methods.
 * createFrom() rebuilds a model from its stored tag alone. Literal lookups call the subclass's
 * literals() on each use.
 */
#include "Diagnostic/BloodPressure/Model/NIBPReferenceModel.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Source.h"
#include "Diagnostic/BloodPressure/Model/BloodPressureData.h"
#include "Diagnostic/BloodPressure/Model/NIHNIBPReferenceModel.h"
#include "Diagnostic/BloodPressure/Model/WHONIBPReferenceModel.h"

CharString NIBPReferenceModel::classification(const BloodPressureData& pData) const
{
    return classificationOf(meansOf(pData));
}

CharString NIBPReferenceModel::recommendations(const BloodPressureData& pData) const
{
    return recommendationsOf(meansOf(pData));
}

CharString NIBPReferenceModel::recommendationsOf(const Means&) const
{
    return CharString("The ") + name() + " classification does not provide recommendations.";
}

int NIBPReferenceModel::literalIndex(const CharString& pLiteral) const
{
    // Linear search that returns the first match. An unknown literal fails the assertion and gives
    // -1.
    const std::vector<CharString> lLiterals = literals();
    for (std::size_t i = 0; i < lLiterals.size(); ++i)
        if (lLiterals[i] == pLiteral)
            return static_cast<int>(i);
    QUARN_ASSERT(false, "NIBPReferenceModel::literalIndex(): unknown literal", "NIBPReferenceModel");
    return -1;
}

bool NIBPReferenceModel::holds(const CharString& pLiteral) const
{
    // The empty text is refused before the search, so it matches nothing even if literals() were
    // to hold it.
    if (pLiteral.isEmpty())
        return false;
    for (const CharString& lLiteral : literals())
        if (lLiteral == pLiteral)
            return true;
    return false;
}

NIBPReferenceModel* NIBPReferenceModel::createFrom(Source& pSource)
{
    const std::int32_t lTag = pSource.readInt();
    // A failed read returns null before the switch, so a garbage tag from a truncated source is
    // never interpreted.
    if (!pSource.valid())
        return nullptr;
    switch (lTag) {
    case WHO_TAG: return new WHONIBPReferenceModel();
    case NIH_TAG: return new NIHNIBPReferenceModel();
    default:
        // Nothing else was ever stored: a damaged file.
        pSource.invalidate();
        return nullptr;
    }
}

NIBPReferenceModel::Means NIBPReferenceModel::meansOf(const BloodPressureData& pData)
{
    Means lMeans;
    // A side the test lacks keeps its flag false and its value 0.0, so Means::atLeast and any()
    // ignore it.
    lMeans.hasSystolic = pData.hasMeanSystolicPressure();
    lMeans.hasDiastolic = pData.hasMeanDiastolicPressure();
    if (lMeans.hasSystolic)
        lMeans.systolic = pData.meanSystolicPressure().convertToMmHg();
    if (lMeans.hasDiastolic)
        lMeans.diastolic = pData.meanDiastolicPressure().convertToMmHg();
    return lMeans;
}
