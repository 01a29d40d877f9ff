/*
 * Reads and writes the ECG preferences field by field, and maps each graph kind onto the object
 * that holds its settings. The Source constructor and write() take the same fields in the same
 * order, ending with the extension chain. In that chain each link streams its one switch and then
 * hands on to the next link.
 */
#include "Diagnostic/ECG/Model/ECGPreferences.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"

// Reads the switch before the next link, the order in which write() puts them.
ECGPreferencesStreamingExtension3::ECGPreferencesStreamingExtension3(Source& pSource)
    : fRecordBloodPressure(pSource.readBool()), fNext(pSource)
{
}

void ECGPreferencesStreamingExtension3::write(Sink& pSink) const
{
    pSink.writeBool(fRecordBloodPressure);
    fNext.write(pSink);
}

ECGPreferencesStreamingExtension2::ECGPreferencesStreamingExtension2(Source& pSource)
    : fSmooth(pSource.readBool()), fNext(pSource)
{
}

void ECGPreferencesStreamingExtension2::write(Sink& pSink) const
{
    pSink.writeBool(fSmooth);
    fNext.write(pSink);
}

ECGPreferencesStreamingExtension1::ECGPreferencesStreamingExtension1(Source& pSource)
    : fDetrend(pSource.readBool()), fNext(pSource)
{
}

void ECGPreferencesStreamingExtension1::write(Sink& pSink) const
{
    pSink.writeBool(fDetrend);
    fNext.write(pSink);
}

ECGPreferences::ECGPreferences() = default;

// Members are initialised in declaration order, which here matches this list, so the stream is
// read in the order write() emits it. Moving a field in the header changes which value is read
// into it.
ECGPreferences::ECGPreferences(Source& pSource)
    : fTimestamp(pSource),
      fNormalCaptureTime(pSource),
      fStressCaptureTime(pSource),
      fDisplayFormat(static_cast<ECGDisplayFormatEnum>(pSource.readInt())),
      fBeepOnBeat(pSource.readBool()),
      fRecordingColour(readPenColour(pSource)),
      fRhythmStripChannelColour(readPenColour(pSource)),
      fRhythmGraphPreferences(pSource),
      fChannelGraphPreferences(pSource),
      fPQRSTGraphPreferences(pSource),
      fHardCopyPreferences(pSource),
      fFilterPowerNoise(pSource.readBool()),
      fOversample(pSource.readBool()),
      fDefaultRhythmChannel(static_cast<ECGOutChannelEnum>(pSource.readInt())),
      fHeartbeatChannel(static_cast<ECGOutChannelEnum>(pSource.readInt())),
      fUseDefaultRestitution(pSource.readBool()),
      fExtender1(pSource)
{
}

void ECGPreferences::write(Sink& pSink) const
{
    fTimestamp.write(pSink);
    fNormalCaptureTime.write(pSink);
    fStressCaptureTime.write(pSink);
    pSink.writeInt(fDisplayFormat);
    pSink.writeBool(fBeepOnBeat);
    pSink.writeUnsignedInt(fRecordingColour);
    pSink.writeUnsignedInt(fRhythmStripChannelColour);
    fRhythmGraphPreferences.write(pSink);
    fChannelGraphPreferences.write(pSink);
    fPQRSTGraphPreferences.write(pSink);
    fHardCopyPreferences.write(pSink);
    pSink.writeBool(fFilterPowerNoise);
    pSink.writeBool(fOversample);
    pSink.writeInt(fDefaultRhythmChannel);
    pSink.writeInt(fHeartbeatChannel);
    pSink.writeBool(fUseDefaultRestitution);
    fExtender1.write(pSink);
}

const ECGGraphPreferences& ECGPreferences::graphPreferences(ECGGraphTypeEnum pType) const
{
    // Uses the one switch of the non-const overload, which only selects and returns a reference
    // and changes nothing.
    return const_cast<ECGPreferences*>(this)->graphPreferences(pType);
}

ECGGraphPreferences& ECGPreferences::graphPreferences(ECGGraphTypeEnum pType)
{
    switch (pType) {
    // The three print kinds are passed on to the print settings together with the kind itself.
    case ECG_HARDCOPY_CHANNEL:
    case ECG_HARDCOPY_SUMMARY_RHYTHM:
    case ECG_HARDCOPY_DETAIL_RHYTHM:
        return fHardCopyPreferences.graphPreferences(pType);
    case ECG_CAPTURE_RHYTHM:
    case ECG_ANALYSIS_RHYTHM:
        return fRhythmGraphPreferences;
    case ECG_CAPTURE_CHANNEL:
    case ECG_ANALYSIS_CHANNEL:
        return fChannelGraphPreferences;
    case ECG_PQRST:
        return fPQRSTGraphPreferences;
    }
    // A value outside the eight named kinds, such as one cast from an arbitrary integer, skips
    // every case and ends here.
    quarn::assertionFailed("Unknown ECG Graph Type", "ECGPreferences", __LINE__);
}

void ECGPreferences::setGraphPreferences(ECGGraphTypeEnum pType, const ECGGraphPreferences& pPreferences)
{
    // Assigns through the shared reference, so setting type 3 also changes what type 5 returns,
    // and 4 does the same with 6.
    graphPreferences(pType) = pPreferences;
}
