/*
 * Checks how a BloodPressureMeasurement, read as part of a BloodPressureData record, picks its
 * pressures by the record's method. It also checks how the measurement gets its cuff and
 * oscillation waveforms through a restitution strategy, and how it plots traces, markers and
 * labels. CountingFactory counts the strategies asked for and can be told to return none.
 * RecordingContext keeps every graph and label a plot draws, so markers can be found by colour,
 * style and x position. setMethod changes a record's method by copying its preferences, editing
 * them and setting them back.
 */
#include "Diagnostic/BloodPressure/Model/BloodPressureMeasurement.h"

#include "Diagnostic/BloodPressure/Model/BloodPressureData.h"
#include "Diagnostic/Common/Model/FIRFilter.h"
#include "Diagnostic/Common/Model/SectionOfInterestTransform.h"
#include "NibpFileFixture.h"
#include "Support/MemorySink.h"
#include "Support/MemorySource.h"
#include "Support/RangePixelContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using namespace quarn::nibp;

// Counts the restitution strategies asked for; gives the section of
// interest, or none.
class CountingFactory : public SvdTransformFactory {
public:
    // Returns a new section-of-interest strategy on each call, or null once giveNone is set, and
    // records the diagnostic type it was asked for.
    Transform* createRestitutionStrategyP(const Frequency&, const Frequency&, DiagnosticTestsEnum pType) override
    {
        ++asked;
        lastType = pType;
        return giveNone ? nullptr : new SectionOfInterestTransform();
    }
    int asked = 0;
    // Starts at DT_ECG, so a value of DT_BLOOD_PRESSURE shows that a request with that type was
    // made.
    DiagnosticTestsEnum lastType = DT_ECG;
    bool giveNone = false;
};

// Keeps the graphs (pen and points) and labels drawn.
class RecordingContext : public quarn::RangePixelContext {
public:
    using PixelContext::addPoint;
    struct Graph {
        Pen pen;
        std::vector<std::pair<double, double>> points;
    };
    struct Label {
        std::string text;
        double x, y;
    };
    std::vector<Graph> graphs;
    std::vector<Label> labels;

    // Labels are dropped along with the graphs, matching graphCount, which counts both.
    void removeAllGraphs() override { graphs.clear(), labels.clear(); }
    int newGraph(const Pen& pen) override
    {
        graphs.push_back(Graph{pen, {}});
        return static_cast<int>(graphs.size()) - 1;
    }
    int graphCount() override { return static_cast<int>(graphs.size() + labels.size()); }
    void addLabel(const std::string& text, const double& x, const double& y) override { labels.push_back({text, x, y}); }
    // Each point goes to the graph opened last; the pen argument is ignored because every graph
    // keeps the pen given to newGraph.
    void addPoint(const double& x, const double& y, const Pen&, bool) override { graphs.back().points.emplace_back(x, y); }

    // The vertical markers (two points at one x) drawn in the colour and style.
    std::vector<double> markers(PenColorEnum pColour, PenStyleEnum pStyle) const
    {
        // Graphs with any other number of points are skipped, so traces of the same colour and
        // style are not taken for markers.
        std::vector<double> lAt;
        for (const Graph& lGraph : graphs)
            if (lGraph.pen.color() == pColour && lGraph.pen.style() == pStyle && lGraph.points.size() == 2 &&
                lGraph.points[0].first == lGraph.points[1].first)
                lAt.push_back(lGraph.points[0].first);
        return lAt;
    }
    const Label* label(const std::string& pText) const
    {
        // Gives the first label with that text, or null when none was drawn.
        for (const Label& lLabel : labels)
            if (lLabel.text == pText)
                return &lLabel;
        return nullptr;
    }
};

class NibpMeasurement : public ::testing::Test {
protected:
    std::unique_ptr<BloodPressureData> read(const Bytes& pBytes)
    {
        quarn::MemorySource lSource(pBytes);
        auto lData = std::make_unique<BloodPressureData>(lSource);
        // Unlike the record tests' read, an invalid source fails the test here, since every file
        // read in these tests is meant to be valid.
        EXPECT_TRUE(lSource.valid());
        return lSource.valid() ? std::move(lData) : nullptr;
    }

    // The measurements answer with whatever preferences the record holds, so setting them back
    // switches the method for the measurements too.
    static void setMethod(BloodPressureData& pData, std::int32_t pMethod)
    {
        BloodPressurePreferences lPreferences = pData.preferences();
        lPreferences.setMethod(pMethod);
        pData.setPreferences(lPreferences);
    }

    quarn::CoreFakes fakes;
    CountingFactory transforms;
    quarn::spiro::TrivialStorageFactory storage;
    quarn::AssertionCapture capture;
};

TEST_F(NibpMeasurement, PressuresByTheRecordsMethod)
{
    const auto lData = read(fileOf());
    ASSERT_TRUE(lData);
    const BloodPressureMeasurement& lMeasurement = lData->measurement(0);
    const BloodPressureOscillometricData& lAnalysis = lMeasurement.oscillometricData();
    ASSERT_TRUE(lMeasurement.hasSystolicPressure());
    ASSERT_TRUE(lMeasurement.hasDiastolicPressure());
    const double lFitted = lAnalysis.fittedSystolicPressure().convertToMmHg();
    // Hybrid is the mean of the Tamrel fitted estimate and the Standard 145 mmHg.
    const double lHybrid = 0.5 * lFitted + 0.5 * 145.0;
    struct Case {
        std::int32_t method;
        double systolic;
    };
    // Methods 7 and -3 are not in the known list and fall back to Hybrid.
    const Case lCases[] = {{BP_METHOD_TAMREL, lFitted},
                           {BP_METHOD_STANDARD, 145.0},
                           {BP_METHOD_HYBRID, lHybrid},
                           {BP_METHOD_MANOMETRIC_EQUIVALENT, lAnalysis.manometricSystolicPressure().convertToMmHg()},
                           {7, lHybrid},
                           {-3, lHybrid}};
    for (const Case& lCase : lCases) {
        setMethod(*lData, lCase.method);
        EXPECT_DOUBLE_EQ(lMeasurement.systolicPressure().convertToMmHg(), lCase.systolic) << lCase.method;
        EXPECT_EQ(lMeasurement.systolicPressure().unitIndex(), 0);
    }
    setMethod(*lData, 7);
    // Diastolic follows the same fallback: half the fitted value and half the Standard 84.5.
    EXPECT_DOUBLE_EQ(lMeasurement.diastolicPressure().convertToMmHg(),
                     0.5 * lAnalysis.fittedDiastolicPressure().convertToMmHg() + 0.5 * 84.5);
}

TEST_F(NibpMeasurement, WithoutARecordedFilterTheFactoryIsAsked)
{
    const auto lData = read(fileOf());
    ASSERT_TRUE(lData);
    ASSERT_TRUE(lData->preferences().useDefaultRestitution());
    const Waveform& lCuff = lData->measurement(0).cuffPressureWaveform();
    // The waveform is computed on its first request, which is when the factory is asked.
    EXPECT_EQ(transforms.asked, 1);
    EXPECT_EQ(transforms.lastType, DT_BLOOD_PRESSURE);
    // Counts 1600 .. 700 at 0.1 mm/Hg a count.
    ASSERT_EQ(lCuff.size(), 10);
    EXPECT_NEAR(lCuff[0].value(), 160.0, 1e-9);
    EXPECT_NEAR(lCuff[9].value(), 70.0, 1e-9);

    // Computed once: a second call, even with other preferences, keeps it.
    setMethod(*lData, BP_METHOD_TAMREL);
    EXPECT_EQ(&lData->measurement(0).cuffPressureWaveform(), &lCuff);
    EXPECT_EQ(transforms.asked, 1);

    // A factory without a strategy: the section of interest as recorded.
    transforms.giveNone = true;
    // Oscillation is a separate waveform with its own first computation, hence a second request.
    const Waveform& lOscillation = lData->measurement(0).oscillationWaveform();
    EXPECT_EQ(transforms.asked, 2);
    ASSERT_EQ(lOscillation.size(), 8);
    EXPECT_EQ(lOscillation[0].value(), 2100.0);
}

TEST_F(NibpMeasurement, TheRecordedFilterServesUnlessTheRecordDeclinesIt)
{
    quarn::MemorySink lFir;
    FIRFilter().write(lFir);
    auto lData = read(fileOf({{"extension", "01 " + quarn::hexOf(lFir.bytes()) + " 00"}}));
    ASSERT_TRUE(lData);
    // A copy with default restitution switched off, built in a lambda so that the original keeps
    // its setting.
    const BloodPressureData lDeclined = [&] {
        BloodPressureData lCopy(*lData);
        BloodPressurePreferences lPreferences = lCopy.preferences();
        lPreferences.setUseDefaultRestitution(false);
        lCopy.setPreferences(lPreferences);
        return lCopy;
    }();
    // The recorded filter serves, so the factory is not asked.
    lData->measurement(0).oscillationWaveform();
    EXPECT_EQ(transforms.asked, 0);
    // The copy declines the recorded filter, so the factory is asked even though the filter is
    // present.
    lDeclined.measurement(0).oscillationWaveform();
    EXPECT_EQ(transforms.asked, 1);
}

TEST_F(NibpMeasurement, AMeasurementWithoutItsRecordIsABrokenRule)
{
    const auto lData = read(fileOf());
    ASSERT_TRUE(lData);
    // Built from the parts alone, this measurement has no record to take preferences or a strategy
    // from, so both calls below break the _data rule.
    const BloodPressureMeasurement lAlone(lData->measurement(0).cuffPressure(), lData->measurement(0).oscillation(),
                                          lData->measurement(0).oscillometricData());
    EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf([&] { lAlone.cuffPressureWaveform(); }), "_data",
                                   "BloodPressureMeasurement"));
    EXPECT_TRUE(quarn::isAssertion(quarn::AssertionCapture::messageOf([&] { lAlone.systolicPressure(); }), "_data",
                                   "BloodPressureMeasurement"));
}

TEST_F(NibpMeasurement, PlotsTracesMarkersAndLabels)
{
    const auto lData = read(fileOf());
    ASSERT_TRUE(lData);
    const BloodPressureMeasurement& lMeasurement = lData->measurement(0);
    const BloodPressureOscillometricData& lAnalysis = lMeasurement.oscillometricData();
    const BloodPressurePreferences lColours;
    // Maps a pressure to the time at which the analysis reaches it, which is the x of the markers
    // and labels.
    const auto lTimeOf = [&](const Pressure& pPressure) { return lAnalysis.timeAtPressure(pPressure).seconds(); };

    RecordingContext lCuff;
    RecordingContext lPulse;
    lMeasurement.plot(lCuff, lPulse, lColours);
    // 10 cuff samples at 100 Hz, 160 .. 70 mm/Hg.
    EXPECT_NEAR(lCuff.xMax, 0.09, 1e-6);
    EXPECT_NEAR(lCuff.yMax, 176.0, 1e-6);
    EXPECT_NEAR(lCuff.yMin, 70.0, 1e-6);
    ASSERT_FALSE(lCuff.graphs.empty());
    EXPECT_EQ(lCuff.graphs[0].points.size(), 10u);
    const double tM = lTimeOf(lMeasurement.meanArterialPressure());
    // The MAP marker is drawn solid yellow on both plots; the systolic markers below are dotted
    // red.
    EXPECT_EQ(lPulse.markers(clYellow, psSolid), std::vector<double>{tM});
    EXPECT_EQ(lCuff.markers(clYellow, psSolid), std::vector<double>{tM});
    ASSERT_TRUE(lPulse.label("M") && lPulse.label("S") && lPulse.label("D"));
    const double tS = lTimeOf(lMeasurement.systolicPressure());
    EXPECT_EQ(lPulse.label("S")->x, tS);
    EXPECT_EQ(lPulse.markers(clRed, psDot), std::vector<double>{tS});
    EXPECT_EQ(lCuff.markers(clRed, psDot), std::vector<double>{tS});
    EXPECT_EQ(lCuff.label("D")->x, lTimeOf(lMeasurement.diastolicPressure()));
    // The S label sits at 90% of the range's top: 0.9 × 176 = 158.4.
    EXPECT_NEAR(lCuff.label("S")->y, 0.9 * 176.0, 1e-9);

    // An unknown method draws the Hybrid estimate, as the pressures show it.
    BloodPressureData lUnknown(*lData);
    setMethod(lUnknown, 9);
    RecordingContext lCuff9;
    RecordingContext lPulse9;
    lUnknown.measurement(0).plot(lCuff9, lPulse9, lColours);
    EXPECT_EQ(lPulse9.label("S")->x, lTimeOf(lUnknown.measurement(0).systolicPressureBy(BP_METHOD_HYBRID)));
}

TEST_F(NibpMeasurement, ShowAllPIPsColoursTheCandidatesByMethod)
{
    const auto lData = read(fileOf());
    ASSERT_TRUE(lData);
    BloodPressurePreferences lPreferences = lData->preferences();
    // Showing all PIPs draws the candidates of every method, and PIP curves add the three curves
    // counted at the end.
    lPreferences.setShowAllPIPs(true);
    lPreferences.setShowPIPCurves(true);
    lData->setPreferences(lPreferences);
    const BloodPressureMeasurement& lMeasurement = lData->measurement(0);
    const BloodPressureOscillometricData& lAnalysis = lMeasurement.oscillometricData();
    const auto lTimeOf = [&](const Pressure& pPressure) { return lAnalysis.timeAtPressure(pPressure).seconds(); };

    RecordingContext lCuff;
    RecordingContext lPulse;
    // The colours come from default preferences, while the record holds the show options that
    // decide what is drawn.
    lMeasurement.plot(lCuff, lPulse, BloodPressurePreferences());
    // Standard yellow, Tamrel and Manometric Equivalent red, Hybrid green;
    // systolic first, then diastolic.
    EXPECT_EQ(lPulse.markers(clRed, psDot),
              (std::vector<double>{lTimeOf(lAnalysis.fittedSystolicPressure()),
                                   lTimeOf(lAnalysis.manometricSystolicPressure()),
                                   lTimeOf(lAnalysis.fittedDiastolicPressure()),
                                   lTimeOf(lAnalysis.manometricDiastolicPressure())}));
    EXPECT_EQ(lPulse.markers(clYellow, psDot),
              (std::vector<double>{lTimeOf(lAnalysis.normalizedSystolicPressure()),
                                   lTimeOf(lAnalysis.normalizedDiastolicPressure())}));
    // Hybrid gets one systolic and one diastolic marker.
    EXPECT_EQ(lPulse.markers(clGreen, psDot).size(), 2u);
    // The fitted cuff pressure, the baseline and the three curves.
    EXPECT_EQ(lCuff.graphs[1].pen.color(), clGreen);
    EXPECT_EQ(lCuff.graphs[1].points.size(), 10u);
    int lCurves = 0;
    for (const RecordingContext::Graph& lGraph : lPulse.graphs)
        if (lGraph.pen.style() == psSolid && lGraph.pen.width() == 1 && lGraph.pen.color() != clBlack)
            ++lCurves;
    EXPECT_EQ(lCurves, 3);
}

} // namespace
