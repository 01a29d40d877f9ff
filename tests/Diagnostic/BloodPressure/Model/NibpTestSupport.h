#pragma once
// Shared pieces of the blood pressure model tests: the services the fits and
// channels need, oscillometric data from rows of entries, and the reference
// envelope whose estimates are known by hand.

#include "Diagnostic/BloodPressure/Model/BloodPressureOscillometricData.h"
#include "Diagnostic/Common/Model/SVDLeastSquaresStrategy.h"
#include "Diagnostic/Spirometry/Model/TrivialStorageFactory.h"
#include "Support/AssertionCapture.h"
#include "Support/CoreFakes.h"
#include "Support/FakeTransformFactory.h"

#include <cmath>
#include <deque>
#include <vector>

namespace quarn::nibp {

// The test factory with a real least-squares strategy: the fits need one.
class SvdTransformFactory : public FakeTransformFactory {
public:
    LeastSquaresStrategy* createLeastSquaresStrategyP() override { return new SVDLeastSquaresStrategy(); }
};

struct Services {
    CoreFakes fakes;
    SvdTransformFactory transforms;
    spiro::TrivialStorageFactory storage;
    AssertionCapture capture;
};

// One entry: amplitude, analysis pressure and time in seconds; the cuff
// pressure is the analysis pressure unless given.
struct Entry {
    double amplitude;
    double pressure;
    double seconds;
    bool excluded = false;
    double cuff = std::nan("");
};

// A cubic fitted through (t, c) pairs, starting at pStart seconds.
inline BloodPressureOscillometricData::CuffPressureTransform
cuffFit(const std::vector<std::pair<double, double>>& pPairs, double pStart = 0.0)
{
    LeastSquaresCubicTransform lCubic;
    for (const auto& [t, c] : pPairs)
        lCubic.addControlPair(ControlPair(t, c));
    return BloodPressureOscillometricData::CuffPressureTransform(lCubic, Time(static_cast<float>(pStart), 1));
}

// The entries with one cuff fit through their own (time, cuff pressure).
inline BloodPressureOscillometricData dataOf(const std::vector<Entry>& pEntries, double pBaseline = 0.0)
{
    std::deque<BloodPressureOscillometricData::OscillationSample> lEntries;
    std::vector<std::pair<double, double>> lPairs;
    for (const Entry& lEntry : pEntries) {
        const double lCuff = std::isnan(lEntry.cuff) ? lEntry.pressure : lEntry.cuff;
        lEntries.emplace_back(lEntry.amplitude, Pressure(lCuff, 0), Pressure(lEntry.pressure, 0),
                              Time(static_cast<float>(lEntry.seconds), 1), Frequency(1.0f), lEntry.excluded);
        lPairs.emplace_back(lEntry.seconds, lCuff);
    }
    return BloodPressureOscillometricData(lEntries, {cuffFit(lPairs)}, pBaseline);
}

// Ten oscillations one second apart while the cuff falls from 160 to 70
// mm/Hg; peak 100 at 120 mm/Hg (index 4). By hand: the 50 level is crossed
// between 30 at 150 and 70 at 140 (145 mm/Hg), the 69 level between 80 at 90
// and 60 at 80 (84.5 mm/Hg).
inline std::vector<Entry> referenceEntries()
{
    const double lAmplitudes[] = {10, 30, 70, 90, 100, 95, 85, 80, 60, 20};
    std::vector<Entry> lEntries;
    for (int i = 0; i < 10; ++i)
        lEntries.push_back(Entry{lAmplitudes[i], 160.0 - 10.0 * i, 1.0 + i});
    return lEntries;
}

// The same envelope with every pressure moved by pShift mm/Hg.
inline std::vector<Entry> shifted(std::vector<Entry> pEntries, double pShift)
{
    for (Entry& lEntry : pEntries) {
        lEntry.pressure += pShift;
        if (!std::isnan(lEntry.cuff))
            lEntry.cuff += pShift;
    }
    return pEntries;
}

} // namespace quarn::nibp
