#pragma once
// The record of one ECG test: a resting capture and/or the captures of three
// stress periods, the calibration, polarity and chest settings, remarks,
// the preferences, the recorded restitution transform and, in newer files,
// a blood-pressure reading after each stress period. The twelve leads are
// derived on first request and kept until a processing switch changes.
// The samples of the second and third stress periods stay packed as stored
// until their leads are first asked for.
// A record and its copies share the leads either derives until one of them
// changes a switch, so a hard copy prints what its window already derived.
// Neither a record nor its copies may be used from two threads.

#include "Common/Model/StreamerGen.h"
#include "Common/Model/NullStreamer.h"
#include "Common/Model/Voltage.h"
#include "Diagnostic/Common/Model/DiagnosticTestData.h"
#include "Diagnostic/ECG/Model/ECGCapturedWaveforms.h"
#include "Diagnostic/ECG/Model/ECGPreferences.h"
#include "Diagnostic/ECG/Model/ECGProcessedWaveforms.h"
#include "Diagnostic/ECG/Model/ECGRestitutionTransform.h"
#include "Diagnostic/ECG/Model/TrivialBloodPressureMeasurement.h"

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>

class Sink;
class Source;

class ECGDataStreamingExtension1 {
public:
    ECGDataStreamingExtension1() = default;
    // A negative count, or one the source cannot hold, makes it invalid.
    explicit ECGDataStreamingExtension1(Source& pSource);
    void write(Sink& pSink) const;

    bool hasBloodPressureMeasurements() const { return !fMeasurements.empty(); }
    const std::deque<TrivialBloodPressureMeasurement>& bloodPressureMeasurements() const;

private:
    std::deque<TrivialBloodPressureMeasurement> fMeasurements;
    NullStreamer fNext;
};
using ECGDataStreamExtender1 = StreamerGen<ECGDataStreamingExtension1>;

// Never created in this program; the record keeps an empty slot for it.
class ECGQueryFields {};

class ECGData : public DiagnosticTestData {
public:
    // A damaged record (a bad capture, a calibration of 0, a negative
    // remarks or reading count, a transform that is no ECG restitution)
    // makes the source invalid; the record must then not be used.
    explicit ECGData(Source& pSource);
    ECGData(const ECGData& pOther);
    ECGData& operator=(const ECGData&) = delete;
    ~ECGData() override;

    virtual void write(Sink& pSink) const;

    const ECGPreferences& preferences() const { return *fPreferences; }
    // Assigns into the record's one preferences object, which lives as long
    // as the record: views keep pointers into it. The leads follow at the
    // next request if a processing switch changed.
    void setPreferences(const ECGPreferences& pPreferences);

    bool hasCapturedWaveforms() const { return fCapturedWaveforms != nullptr; }
    bool hasStressWaveforms() const { return fStressCapturedWaveforms != nullptr; }
    const ECGCapturedWaveforms& capturedWaveforms() const;
    const ECGStressCapturedWaveforms& stressCapturedWaveforms() const;

    const Voltage& calibration() const { return fCalibration; }
    bool invertPolarity() const { return fInvertPolarity; }
    bool chestTripled() const { return fChestTripled; }
    std::string remarks() const { return fRemarks; }
    void setRemarks(const std::string& pRemarks) { fRemarks = pRemarks; }

    bool hasRestitutionTransform() const { return fTransform != nullptr; }
    const ECGRestitutionTransform& restitutionTransform() const;

    bool hasBloodPressureMeasurements() const;
    const std::deque<TrivialBloodPressureMeasurement>& bloodPressureMeasurements() const;
    bool hasBloodPressureExtension() const { return fStreamExtender.hasValue(); }

    // Derives the resting leads when they are missing or a switch changed;
    // a stress period's follow at its first request.
    void process() const;
    const ECGProcessedWaveforms& processedWaveforms() const;
    // A later period's samples are unpacked here; when they turn out
    // damaged the period gives no lead and isDamaged tells so from then on.
    const ECGProcessedWaveforms& processedStressWaveforms(ECGStressPeriod pPeriod) const;
    bool isDamaged(ECGStressPeriod pPeriod) const;
    // Whether some capture gives a lead: a test without one has nothing to
    // show. Derives the first capture shown, the later periods only while
    // none has given a lead.
    bool hasLeads() const;

private:
    // Filter power noise, oversample, use default restitution, detrend, smooth.
    using Switches = std::array<bool, 5>;
    static Switches switchesOf(const ECGPreferences& pPreferences);
    struct DerivedLeads;
    // The leads of the switches now set; a switch changed starts new ones.
    const std::shared_ptr<DerivedLeads>& sharedLeads() const;

    // In stream order, as the reading constructor fills them.
    std::unique_ptr<ECGPreferences> fPreferences;
    std::unique_ptr<ECGQueryFields> fQueryFields;
    Voltage fCalibration;
    bool fInvertPolarity = false;
    bool fChestTripled = false;
    std::string fRemarks;
    std::unique_ptr<ECGCapturedWaveforms> fCapturedWaveforms;
    std::unique_ptr<ECGStressCapturedWaveforms> fStressCapturedWaveforms;
    std::unique_ptr<ECGRestitutionTransform> fTransform;
    ECGDataStreamExtender1 fStreamExtender;

    // The leads derived under one set of switches: never streamed, shared
    // with the copies. Entries are only ever added, so what a copy handed out
    // stays put while another copy derives a period.
    struct DerivedLeads {
        Switches switches{};
        std::unique_ptr<ECGProcessedWaveforms> resting;
        std::map<ECGStressPeriod, ECGProcessedWaveforms> stress;
        // Found when a period is unpacked: holds whatever the switches.
        std::set<ECGStressPeriod> damaged;
    };
    mutable std::shared_ptr<DerivedLeads> fLeads;
};
