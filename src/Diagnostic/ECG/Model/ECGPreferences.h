/*
 * Declares the preference record and the chained stream extensions that hold its last three
 * switches. The first extension holds detrend and a link to the second, the second holds smooth
 * and a link to the third, and the third holds record-blood-pressure and a NullStreamer that ends
 * the chain. ECGPreferences owns only the first link and reaches the later switches by calling
 * value() link by link. The stream order follows the member declarations, both in the record and
 * in each link.
 */
#pragma once
// The settings an ECG test carries: capture times, display format, colours,
// the graph kinds' appearance, the print settings, the rhythm and heartbeat
// leads and the five switches that steer the derivation of the leads.
// Three extensions follow the base fields (detrend, smooth, record blood
// pressure); a file without them reads with their defaults, and writing
// always writes all three.

#include "Common/Model/DateTime.h"
#include "Common/Model/NullStreamer.h"
#include "Common/Model/Period.h"
#include "Common/Model/StreamerGen.h"
#include "Diagnostic/Common/Model/Pen.h"
#include "Diagnostic/ECG/Model/ECGChannels.h"
#include "Diagnostic/ECG/Model/ECGGraphPreferences.h"
#include "Diagnostic/ECG/Model/ECGHardCopyPreferences.h"

#include <cstdint>

class Sink;
class Source;

// Fixed at 32 bits and written with writeInt, so a stored number keeps its meaning only while
// these values stay as they are.
enum ECGDisplayFormatEnum : std::int32_t {
    ECG_DISPLAY_TILED = 0,   // "Tiled (3x4)"
    ECG_DISPLAY_STACKED = 1, // "Stacked (6x2)"
};

// These are the numbers that the grouping comment on graphPreferences refers to.
enum ECGGraphTypeEnum : std::int32_t {
    ECG_HARDCOPY_CHANNEL = 0,
    ECG_HARDCOPY_SUMMARY_RHYTHM = 1,
    ECG_HARDCOPY_DETAIL_RHYTHM = 2,
    ECG_CAPTURE_RHYTHM = 3,
    ECG_CAPTURE_CHANNEL = 4,
    ECG_ANALYSIS_RHYTHM = 5,
    ECG_ANALYSIS_CHANNEL = 6,
    ECG_PQRST = 7,
};

// A link byte 0 installs the default extension, which carries the defaults
// of its successors as well.
template <class X>
class ECGPreferencesStreamExtender : public StreamerGen<X> {
public:
    // Both constructors leave a value set, and the accessors of ECGPreferences call value()
    // without checking for one.
    ECGPreferencesStreamExtender() { this->set(X()); }
    explicit ECGPreferencesStreamExtender(Source& pSource) : StreamerGen<X>(pSource)
    {
        // No value came from the stream, as with a link byte of 0, so the defaults take its place.
        // X() in turn builds its own later links with their defaults.
        if (!this->hasValue())
            this->set(X());
    }
};

class ECGPreferencesStreamingExtension3 {
public:
    ECGPreferencesStreamingExtension3() = default;
    explicit ECGPreferencesStreamingExtension3(Source& pSource);
    void write(Sink& pSink) const;

    // Stays false when the third extension is not in the stream.
    bool fRecordBloodPressure = false;
    // The last link; no further extension follows it.
    NullStreamer fNext;
};
using ECGPreferencesStreamExtender3 = ECGPreferencesStreamExtender<ECGPreferencesStreamingExtension3>;

class ECGPreferencesStreamingExtension2 {
public:
    ECGPreferencesStreamingExtension2() = default;
    explicit ECGPreferencesStreamingExtension2(Source& pSource);
    void write(Sink& pSink) const;

    // On by default, as detrend is, so a stream without these extensions gives both switches on
    // and blood-pressure recording off.
    bool fSmooth = true;
    ECGPreferencesStreamExtender3 fNext;
};
using ECGPreferencesStreamExtender2 = ECGPreferencesStreamExtender<ECGPreferencesStreamingExtension2>;

class ECGPreferencesStreamingExtension1 {
public:
    ECGPreferencesStreamingExtension1() = default;
    explicit ECGPreferencesStreamingExtension1(Source& pSource);
    void write(Sink& pSink) const;

    bool fDetrend = true;
    ECGPreferencesStreamExtender2 fNext;
};
using ECGPreferencesStreamExtender1 = ECGPreferencesStreamExtender<ECGPreferencesStreamingExtension1>;

class ECGPreferences {
public:
    // Stamped now.
    ECGPreferences();
    // Values outside their lists are kept as read, for Save As.
    explicit ECGPreferences(Source& pSource);
    ECGPreferences(const ECGPreferences& pOther) = default;
    ECGPreferences& operator=(const ECGPreferences& pOther) = default;
    ~ECGPreferences() = default;

    void write(Sink& pSink) const;
    // Accepts every record, including one whose enum values lie outside their lists.
    bool isValid() const { return true; }

    const DateTime& timestamp() const { return fTimestamp; }

    // Types 3 and 5 are one object, 4 and 6 another; 0 to 2 are the print graphs.
    const ECGGraphPreferences& graphPreferences(ECGGraphTypeEnum pType) const;
    // Returns a reference into this object, so writing through it changes the stored settings;
    // types 3 and 5 share one object.
    ECGGraphPreferences& graphPreferences(ECGGraphTypeEnum pType);
    void setGraphPreferences(ECGGraphTypeEnum pType, const ECGGraphPreferences& pPreferences);

    const ECGGraphPreferences& rhythmGraphPreferences() const { return fRhythmGraphPreferences; }
    void setRhythmGraphPreferences(const ECGGraphPreferences& pPreferences) { fRhythmGraphPreferences = pPreferences; }
    const ECGGraphPreferences& channelGraphPreferences() const { return fChannelGraphPreferences; }
    void setChannelGraphPreferences(const ECGGraphPreferences& pPreferences) { fChannelGraphPreferences = pPreferences; }
    const ECGHardCopyPreferences& hardCopyPreferences() const { return fHardCopyPreferences; }
    // Mutable access to the print settings, which also hold the graph kinds 0 to 2 that
    // graphPreferences returns.
    ECGHardCopyPreferences& hardCopyPreferences() { return fHardCopyPreferences; }
    void setHardCopyPreferences(const ECGHardCopyPreferences& pPreferences) { fHardCopyPreferences = pPreferences; }

    Period normalCaptureTime() const { return fNormalCaptureTime; }
    void setNormalCaptureTime(const Period& pTime) { fNormalCaptureTime = pTime; }
    Period stressCaptureTime() const { return fStressCaptureTime; }
    void setStressCaptureTime(const Period& pTime) { fStressCaptureTime = pTime; }
    ECGDisplayFormatEnum displayFormat() const { return fDisplayFormat; }
    void setDisplayFormat(ECGDisplayFormatEnum pFormat) { fDisplayFormat = pFormat; }
    bool beepOnBeat() const { return fBeepOnBeat; }
    void setBeepOnBeat(bool pOn) { fBeepOnBeat = pOn; }
    PenColorEnum recordingColour() const { return fRecordingColour; }
    void setRecordingColour(PenColorEnum pColour) { fRecordingColour = pColour; }
    PenColorEnum rhythmStripChannelColour() const { return fRhythmStripChannelColour; }
    void setRhythmStripChannelColour(PenColorEnum pColour) { fRhythmStripChannelColour = pColour; }
    bool filterPowerNoise() const { return fFilterPowerNoise; }
    void setFilterPowerNoise(bool pOn) { fFilterPowerNoise = pOn; }
    bool oversample() const { return fOversample; }
    void setOversample(bool pOn) { fOversample = pOn; }
    ECGOutChannelEnum defaultRhythmChannel() const { return fDefaultRhythmChannel; }
    void setDefaultRhythmChannel(ECGOutChannelEnum pChannel) { fDefaultRhythmChannel = pChannel; }
    ECGOutChannelEnum heartbeatChannel() const { return fHeartbeatChannel; }
    void setHeartbeatChannel(ECGOutChannelEnum pChannel) { fHeartbeatChannel = pChannel; }
    bool useDefaultRestitution() const { return fUseDefaultRestitution; }
    void setUseDefaultRestitution(bool pOn) { fUseDefaultRestitution = pOn; }
    // These six accessors reach through the chain link by link and rely on the extender
    // constructors having set each link.
    bool detrend() const { return fExtender1.value().fDetrend; }
    void setDetrend(bool pOn) { fExtender1.value().fDetrend = pOn; }
    bool smooth() const { return fExtender1.value().fNext.value().fSmooth; }
    void setSmooth(bool pOn) { fExtender1.value().fNext.value().fSmooth = pOn; }
    bool recordBloodPressure() const { return fExtender1.value().fNext.value().fNext.value().fRecordBloodPressure; }
    void setRecordBloodPressure(bool pOn) { fExtender1.value().fNext.value().fNext.value().fRecordBloodPressure = pOn; }

private:
    // Declaration order is the stream order. The Source constructor initialises members in this
    // order and write() emits them in it, so moving a field here without changing write() breaks
    // reading.
    DateTime fTimestamp;
    Period fNormalCaptureTime{10.0, 0};
    Period fStressCaptureTime{10.0, 0};
    ECGDisplayFormatEnum fDisplayFormat = ECG_DISPLAY_STACKED;
    bool fBeepOnBeat = true;
    PenColorEnum fRecordingColour = clMaroon;
    PenColorEnum fRhythmStripChannelColour = clGray;
    ECGGraphPreferences fRhythmGraphPreferences;
    ECGGraphPreferences fChannelGraphPreferences;
    ECGGraphPreferences fPQRSTGraphPreferences;
    ECGHardCopyPreferences fHardCopyPreferences;
    bool fFilterPowerNoise = true;
    bool fOversample = false;
    ECGOutChannelEnum fDefaultRhythmChannel = ECG_V1;
    ECGOutChannelEnum fHeartbeatChannel = ECG_II;
    bool fUseDefaultRestitution = true;
    // Comes last in the stream, after fUseDefaultRestitution; a link byte of 0 here gives all
    // three extension defaults.
    ECGPreferencesStreamExtender1 fExtender1;
};
