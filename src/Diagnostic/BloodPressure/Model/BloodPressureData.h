#pragma once
// The record of one blood pressure (NIBP) test: the common header, the
// cuff-pressure calibration, the preferences, the sampling rate of the
// channels, the measurements, the remarks, the classification model with the
// classification the operator accepted, and optionally the restitution filter
// the acquisition program recorded. It also gives the summary values of the
// whole test.
//
// A file is checked as it is read: a record whose counts, calibration,
// sampling rate, measurements (channels, analysis), model tag or recorded
// filter do not hold together is refused (the source is left invalid). A
// method code outside the list and an accepted classification the model does
// not hold are kept as read: other acquisition programs and older versions
// write them, the pressures then take the Hybrid method, and Save As writes
// them back. A record without measurements reads, and has none of the means.

#include "Common/Model/CharString.h"
#include "Common/Model/Frequency.h"
#include "Common/Model/NullStreamer.h"
#include "Common/Model/Pressure.h"
#include "Common/Model/StreamerGen.h"
#include "Diagnostic/BloodPressure/Model/BloodPressureCalibration.h"
#include "Diagnostic/BloodPressure/Model/BloodPressureMeasurement.h"
#include "Diagnostic/BloodPressure/Model/BloodPressurePreferences.h"
#include "Diagnostic/BloodPressure/Model/NIBPReferenceModel.h"
#include "Diagnostic/Common/Model/DiagnosticTestData.h"
#include "Diagnostic/Common/Model/RecordedTransformExtension.h"
#include "Diagnostic/Common/Model/Transform.h"

#include <deque>
#include <memory>

// The recorded restitution filter, closing the chain.
class NIBPStreamingExtension1 : public RecordedTransformExtension {
public:
    using RecordedTransformExtension::RecordedTransformExtension;
    bool hasFilter() const { return hasTransform(); }
    const Transform& filter() const { return transform(); }
};

using NIBPStreamExtender = StreamerGen<NIBPStreamingExtension1>;

class BloodPressureData : public DiagnosticTestData {
public:
    explicit BloodPressureData(Source& pSource);
    // Deep; the copied measurements belong to the copy.
    BloodPressureData(const BloodPressureData& pData);
    BloodPressureData& operator=(const BloodPressureData&) = delete;
    ~BloodPressureData() override;

    void write(Sink& pSink);

    int numMeasurements() const { return static_cast<int>(fMeasurements.size()); }
    const BloodPressureMeasurement& measurement(int i) const;

    const BloodPressurePreferences& preferences() const { return fPreferences; }
    void setPreferences(const BloodPressurePreferences& pPreferences) { fPreferences = pPreferences; }
    const BloodPressureCalibration& calibration() const { return fCalibration; }
    Frequency samplingRate() const { return fSamplingRate; }
    const std::deque<CharString>& remarks() const { return fRemarks; }
    void setRemarks(const std::deque<CharString>& pRemarks) { fRemarks = pRemarks; }

    const NIBPReferenceModel& referenceModel() const { return *fReferenceModel; }
    // Keeps a clone and takes its classification of this test as the accepted one.
    void setReferenceModel(const NIBPReferenceModel& pModel);
    CharString actualClassification() const { return fActualClassification; }
    // The literal must be one of the model's.
    void setActualClassification(const CharString& pLiteral);

    bool hasRestitutionFilter() const { return fStreamExtender.hasValue(); }
    const Transform& restitutionFilter() const;

    // Means over the measurements that have the value, rounded half up to
    // whole mm/Hg (beats per minute for the pulse).
    bool hasMeanSystolicPressure() const;
    bool hasMeanDiastolicPressure() const;
    Pressure meanSystolicPressure() const;
    Pressure meanDiastolicPressure() const;
    bool hasMeanMeanArterialPressure() const;
    // 0 mm/Hg without any.
    Pressure meanMeanArterialPressure() const;
    // Some measurement has a pulse rate, and their mean per minute is a
    // whole reading (quarn::wholeNumber).
    bool hasMeanPulseRate() const;
    // 0 Hz without any.
    Frequency meanPulseRate() const;
    int meanPulseRatePerMinute() const;
    // The statistics chart's axis maxima; 0 without measurements.
    Pressure maximumPressure() const;
    Frequency maximumPulseRate() const;

private:
    void readRecord(Source& pSource);
    bool soundAfterReading() const;
    void adoptMeasurements();

    BloodPressureCalibration fCalibration;
    BloodPressurePreferences fPreferences;
    Frequency fSamplingRate;
    std::deque<BloodPressureMeasurement> fMeasurements;
    std::deque<CharString> fRemarks;
    std::unique_ptr<NIBPReferenceModel> fReferenceModel;
    CharString fActualClassification;
    NIBPStreamExtender fStreamExtender;
};
