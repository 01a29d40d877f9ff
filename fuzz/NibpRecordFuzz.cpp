// Arbitrary bytes as a blood pressure test file: the whole record, its
// summary values and classifications, every measurement's pressures by every
// method, its waveforms and its plot. Nothing may crash, assert or allocate
// without bound; a record that reads must write and read back to the same
// bytes.

#include "FuzzCheck.h"
#include "RecordServices.h"
#include "Diagnostic/BloodPressure/Model/BloodPressureData.h"
#include "Diagnostic/BloodPressure/Model/DefaultNIBPReferenceModelFactory.h"
#include "Diagnostic/BloodPressure/Model/NIHNIBPReferenceModel.h"
#include "Diagnostic/BloodPressure/Model/WHONIBPReferenceModel.h"
#include "External/DefaultWaveformStorageStrategyFactory.h"
#include "External/QuarnTransformFactory.h"
#include "Support/MemorySource.h"
#include "Support/RangePixelContext.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using quarn::fuzz::check;

using Services = quarn::fuzz::RecordServices<DefaultNIBPReferenceModelFactory>;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize)
{
    auto lServices = quarn::fuzz::prepareInput<Services>();

    quarn::MemorySource lSource(std::vector<std::uint8_t>(pData, pData + pSize));
    BloodPressureData lData(lSource);
    if (!lSource.valid())
        return 0;

    // What the views and the hard copy ask of a record.
    if (lData.hasMeanSystolicPressure())
        check(std::isfinite(lData.meanSystolicPressure().convertToMmHg()), "a finite systolic mean");
    if (lData.hasMeanDiastolicPressure())
        check(std::isfinite(lData.meanDiastolicPressure().convertToMmHg()), "a finite diastolic mean");
    lData.meanMeanArterialPressure();
    lData.meanPulseRatePerMinute();
    lData.maximumPressure();
    lData.maximumPulseRate();
    const WHONIBPReferenceModel lWHO;
    const NIHNIBPReferenceModel lNIH;
    for (const NIBPReferenceModel* lModel : {static_cast<const NIBPReferenceModel*>(&lWHO),
                                             static_cast<const NIBPReferenceModel*>(&lNIH)}) {
        check(lModel->validClassification(lModel->classification(lData)), "a classification of the model");
        lModel->recommendations(lData);
    }
    BloodPressureData lCopy(lData);
    for (std::int32_t lMethod : {0, 1, 2, 3, 5}) {
        BloodPressurePreferences lPreferences = lCopy.preferences();
        lPreferences.setMethod(lMethod);
        lPreferences.setShowAllPIPs(lMethod == 5);
        lPreferences.setShowPIPCurves(lMethod != 1);
        lCopy.setPreferences(lPreferences);
        for (int i = 0; i < lCopy.numMeasurements(); ++i) {
            const BloodPressureMeasurement& lMeasurement = lCopy.measurement(i);
            check(lMeasurement.hasMeanArterialPressure(), "every stored measurement has a MAP");
            if (lMeasurement.hasSystolicPressure())
                lMeasurement.systolicPressure();
            if (lMeasurement.hasDiastolicPressure())
                lMeasurement.diastolicPressure();
            if (lMeasurement.canDeterminePulseRate())
                lMeasurement.pulseRate();
            quarn::RangePixelContext lCuff;
            quarn::RangePixelContext lPulse;
            lMeasurement.plot(lCuff, lPulse, lCopy.preferences());
        }
    }

    quarn::fuzz::checkWrittenFormHoldsStill<BloodPressureData>(quarn::writtenBytes(lData));
    return 0;
}
