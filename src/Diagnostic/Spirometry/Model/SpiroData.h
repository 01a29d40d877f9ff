#pragma once
// The record of one spirometry test: the common header, the preferences, the
// spirometer calibration, the raw trials before and after a bronchodilator
// with their best trials, the reference model, the interpretation classes,
// the remarks and optionally the restitution transform the acquisition
// program recorded. The calibrated trials are derived from the raw ones and
// are not stored.
//
// A file is checked as it is read: a record whose best trials, trial sets,
// processed trials, calibration, conversion, model tag, classes, counts or
// recorded transform do not hold together is refused (the source is left
// invalid), so every record read is valid() and its trials are calibrated.

#include "Common/Model/CharString.h"
#include "Common/Model/NullStreamer.h"
#include "Diagnostic/Common/Model/DiagnosticTestData.h"
#include "Diagnostic/Common/Model/PaddedRawWaveform.h"
#include "Diagnostic/Common/Model/RecordedTransformExtension.h"
#include "Diagnostic/Common/Model/Transform.h"
#include "Diagnostic/Spirometry/Model/SpiroCalibration.h"
#include "Diagnostic/Spirometry/Model/SpiroPreferences.h"
#include "Diagnostic/Spirometry/Model/SpiroReferenceModel.h"
#include "Diagnostic/Spirometry/Model/SpiroWaveform.h"

#include <cstdint>
#include <deque>
#include <memory>

class SpiroAirwayObstruction;
class SpiroBronchResponse;
class SpiroChestRestriction;

// The recorded restitution transform, closing the chain.
class SpiroDataStreamingExtension1 : public RecordedTransformExtension {
public:
    using RecordedTransformExtension::RecordedTransformExtension;
};

using SpiroStreamExtender = StreamerGen<SpiroDataStreamingExtension1>;

class SpiroData : public DiagnosticTestData {
public:
    explicit SpiroData(Source& pSource);
    SpiroData(const SpiroData& pData);
    SpiroData& operator=(const SpiroData&) = delete;
    ~SpiroData() override;

    // Needs valid(); a record that is not isWritable() is a broken rule here.
    void write(Sink& pSink);
    // valid(), every best index inside its set and a calibration that can be
    // written: what Save As asks before it writes anything.
    bool isWritable() const;

    Frequency spiroFrequency() const { return fSpiroFrequency; }
    const SpiroPreferences& preferences() const { return fPreferences; }
    void setPreferences(const SpiroPreferences& pPreferences) { fPreferences = pPreferences; }
    const SpiroCalibration& calibration() const { return fCalibration; }
    bool hasRecordedTransform() const { return fExtension.hasValue(); }

    const std::deque<PaddedRawWaveform>& inspWaves() const { return fInspWaves; }
    const std::deque<PaddedRawWaveform>& expWaves() const { return fExpWaves; }
    const std::deque<PaddedRawWaveform>& postInspWaves() const { return fPostInspWaves; }
    const std::deque<PaddedRawWaveform>& postExpWaves() const { return fPostExpWaves; }
    void setInspWaves(const std::deque<PaddedRawWaveform>& pWaves) { fInspWaves = pWaves; }
    void setExpWaves(const std::deque<PaddedRawWaveform>& pWaves) { fExpWaves = pWaves; }
    void setPostInspWaves(const std::deque<PaddedRawWaveform>& pWaves) { fPostInspWaves = pWaves; }
    void setPostExpWaves(const std::deque<PaddedRawWaveform>& pWaves) { fPostExpWaves = pWaves; }

    // The calibrated sets, calibrated on first demand.
    const std::deque<SpiroInspWaveform>& inspSpiroWaves() const;
    const std::deque<SpiroExpWaveform>& expSpiroWaves() const;
    const std::deque<SpiroInspWaveform>& postInspSpiroWaves() const;
    const std::deque<SpiroExpWaveform>& postExpSpiroWaves() const;
    void setInspSpiroWaves(const std::deque<SpiroInspWaveform>& pWaves) { fInspSpiroWaves = pWaves; }
    void setExpSpiroWaves(const std::deque<SpiroExpWaveform>& pWaves) { fExpSpiroWaves = pWaves; }
    void setPostInspSpiroWaves(const std::deque<SpiroInspWaveform>& pWaves) { fPostInspSpiroWaves = pWaves; }
    void setPostExpSpiroWaves(const std::deque<SpiroExpWaveform>& pWaves) { fPostExpSpiroWaves = pWaves; }

    int bestInsp() const { return fBestInsp; }
    int bestExp() const { return fBestExp; }
    int bestPostInsp() const;
    int bestPostExp() const;
    void setBestInsp(int pIndex);
    void setBestExp(int pIndex);
    void setBestPostInsp(int pIndex);
    void setBestPostExp(int pIndex);

    // The best calibrated trials; the index must lie inside its set.
    const SpiroInspWaveform& bestInspWave() const;
    const SpiroExpWaveform& bestExpWave() const;
    const SpiroInspWaveform& bestPostInspWave() const;
    const SpiroExpWaveform& bestPostExpWave() const;
    // Whether the best index lies inside its calibrated set.
    bool hasBestInspWave() const;
    bool hasBestExpWave() const;

    bool hasPostBronchoWaves() const;
    // The test recorded expiration only.
    bool peakFlowOnly() const { return fInspWaves.empty() && fBestInsp == -1; }

    const SpiroReferenceModel& referenceModel() const { return *fReferenceModel; }
    // Stores a clone and interprets the test again.
    void setReferenceModel(const SpiroReferenceModel& pModel);

    int suggestedAirwayObstruction() const { return fSuggestedAirwayObstruction; }
    int actualAirwayObstruction() const { return fActualAirwayObstruction; }
    void setActualAirwayObstruction(int pClass) { fActualAirwayObstruction = pClass; }
    int suggestedBronchResponse() const { return fSuggestedBronchResponse; }
    int actualBronchResponse() const;
    void setActualBronchResponse(int pClass);
    int suggestedChestRestriction() const { return fSuggestedChestRestriction; }
    int actualChestRestriction() const { return fActualChestRestriction; }
    void setActualChestRestriction(int pClass) { fActualChestRestriction = pClass; }

    const std::deque<CharString>& remarks() const { return fRemarks; }
    void setRemarks(const std::deque<CharString>& pRemarks) { fRemarks = pRemarks; }

    // Evaluators over the pre-bronchodilator best trials (owned by the
    // caller); need hasBestExpWave().
    SpiroAirwayObstruction* airwayObstruction() const;
    SpiroChestRestriction* chestRestriction() const;
    // Needs hasPostBronchoWaves().
    SpiroBronchResponse* bronchResponse() const;

    // No expiratory trials, exactly one empty post set, or no best trial at all.
    bool valid() const;
    void interpret();

private:
    void readRecord(Source& pSource);
    bool soundAfterReading();
    void calibrateWaves(bool pForce) const;
    // The best inspiratory trial when there is one to use, else null.
    const SpiroInspWaveform* usableBestInsp() const;
    void writeTrials(Sink& pSink, std::deque<PaddedRawWaveform>& pWaves);

    Frequency fSpiroFrequency;
    SpiroPreferences fPreferences;
    SpiroCalibration fCalibration;
    std::deque<PaddedRawWaveform> fInspWaves;
    std::deque<PaddedRawWaveform> fExpWaves;
    std::deque<PaddedRawWaveform> fPostInspWaves;
    std::deque<PaddedRawWaveform> fPostExpWaves;
    std::int32_t fBestInsp = -1;
    std::int32_t fBestExp = -1;
    std::int32_t fBestPostInsp = -1;
    std::int32_t fBestPostExp = -1;
    std::unique_ptr<SpiroReferenceModel> fReferenceModel;
    std::int32_t fSuggestedAirwayObstruction = 0;
    std::int32_t fActualAirwayObstruction = 0;
    std::int32_t fSuggestedBronchResponse = 0;
    std::int32_t fActualBronchResponse = 0;
    std::int32_t fSuggestedChestRestriction = 0;
    std::int32_t fActualChestRestriction = 0;
    std::deque<CharString> fRemarks;
    SpiroStreamExtender fExtension;
    mutable std::deque<SpiroInspWaveform> fInspSpiroWaves;
    mutable std::deque<SpiroExpWaveform> fExpSpiroWaves;
    mutable std::deque<SpiroInspWaveform> fPostInspSpiroWaves;
    mutable std::deque<SpiroExpWaveform> fPostExpSpiroWaves;
};
