/*
 * Tests the thresholds from most to least severe, so the first atLeast that passes decides the
 * class. Means that pass no threshold but exist give Hypotension, and a test with no mean gives
 * Unknown.
 */
#include "Diagnostic/BloodPressure/Model/WHONIBPReferenceModel.h"

#include "Common/Model/Sink.h"

void WHONIBPReferenceModel::write(Sink& pSink) const { pSink.writeInt(WHO_TAG); }

std::vector<CharString> WHONIBPReferenceModel::literals() const
{
    return {CharString("Unknown"), CharString("Hypertension"), CharString("Slight Hypertension"),
            CharString("Normal Pressure"), CharString("Hypotension")};
}

CharString WHONIBPReferenceModel::classificationOf(const Means& pMeans) const
{
    const Means& lMeans = pMeans;
    if (lMeans.atLeast(160.0, 95.0))
        return CharString("Hypertension");
    if (lMeans.atLeast(140.0, 90.0))
        return CharString("Slight Hypertension");
    if (lMeans.atLeast(101.0, 61.0))
        return CharString("Normal Pressure");
    if (lMeans.any())
        return CharString("Hypotension");
    return CharString("Unknown");
}
