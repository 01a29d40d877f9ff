// Arbitrary bytes as a blood pressure test file: the whole record, its
// summary values and classifications, every measurement's pressures by every
// method, its waveforms and its plot. Nothing may crash, assert or allocate
// without bound; a record that reads must write and read back to the same
// bytes.

#include "FuzzCheck.h"
#include "Common/Model/Assertion.h"
#include "Common/Model/SystemMessages.h"
#include "Diagnostic/BloodPressure/Model/BloodPressureData.h"
#include "Diagnostic/BloodPressure/Model/DefaultNIBPReferenceModelFactory.h"
#include "Diagnostic/BloodPressure/Model/NIHNIBPReferenceModel.h"
#include "Diagnostic/BloodPressure/Model/WHONIBPReferenceModel.h"
#include "Diagnostic/Common/Model/StaticPixelContext.h"
#include "External/DefaultWaveformStorageStrategyFactory.h"
#include "External/QuarnTransformFactory.h"
#include "Support/CoreFakes.h"
#include "Support/MemorySource.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using quarn::fuzz::check;

struct Services {
    quarn::CoreFakes fakes;
    SystemMessages table;
    DefaultWaveformStorageStrategyFactory storage{3, 3, 1};
    QuarnTransformFactory transforms;
    DefaultNIBPReferenceModelFactory models;
};

// Takes the drawing and keeps only the ranges.
class NullContext : public StaticPixelContext {
public:
    using PixelContext::addPoint;
    void removeAllGraphs() override {}
    int newGraph(const Pen&) override { return 0; }
    void removeCurrentGraph() override {}
    void setOrigin(const double&, const double&) override {}
    int graphCount() override { return 0; }
    void removeGraph(int) override {}
    void setGraphActive(int, bool) override {}
    void clearGraphData(int) override {}
    void changeGraphAppearance(int, const Pen&) override {}
    void disableRepaint() override {}
    void enableRepaint() override {}
    void fitXRange() override {}
    void fitYRange() override {}
    void fitRanges() override {}
    double xMaximum() override { return fXMax; }
    double yMaximum() override { return fYMax; }
    double xMinimum() override { return fXMin; }
    double yMinimum() override { return fYMin; }
    void setXMinimum(const double& v) override { fXMin = v; }
    void setYMinimum(const double& v) override { fYMin = v; }
    void setXMaximum(const double& v) override { fXMax = v; }
    void setYMaximum(const double& v) override { fYMax = v; }
    void addLabel(const std::string&, const double&, const double&) override {}
    void addPoint(const double&, const double&, const Pen&, bool) override {}

private:
    double fXMin = 0, fXMax = 0, fYMin = 0, fYMax = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize)
{
    static Services* sServices = new Services;
    (void)sServices;
    // Every broken rule aborts: a file must never reach one.
    quarn::setAssertionHandler(nullptr);

    quarn::MemorySource lSource(std::vector<std::uint8_t>(pData, pData + pSize));
    BloodPressureData lData(lSource);
    if (!lSource.valid())
        return 0;
    check(lData.referenceModel().validClassification(lData.actualClassification()), "a held classification");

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
            NullContext lCuff;
            NullContext lPulse;
            lMeasurement.plot(lCuff, lPulse, lCopy.preferences());
        }
    }

    quarn::fuzz::checkWrittenFormHoldsStill<BloodPressureData>(quarn::writtenBytes(lData));
    return 0;
}
