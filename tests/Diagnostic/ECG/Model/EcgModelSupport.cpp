/*
 * Implements the ECG model test helpers. EcgTransformFactory asks its base factory first and falls
 * back to the four ECG restitution codes. It counts default-restitution requests before passing
 * them on. PlainStorageFactory builds a trivial raw storage strategy for code 0 only. The
 * remaining functions build padded channels and captures from integer vectors, and write records
 * into a MemorySink in stream order. The last bytesOf lays out a whole ECG file: header,
 * preferences, calibration, flags, remarks, captures, transform and readings.
 */
#include "EcgModelSupport.h"

#include "Common/Model/CharString.h"
#include "Common/Model/PatientParameters.h"
#include "Common/Model/Source.h"
#include "Diagnostic/Common/Model/TrivialRawWaveformStorageStrategy.h"
#include "Diagnostic/ECG/Model/ECGCascadedFirRestitutionTransform.h"
#include "Diagnostic/ECG/Model/ECGFFTRestitutionTransform.h"
#include "Diagnostic/ECG/Model/ECGFirOversamplingRestitutionTransform.h"
#include "Diagnostic/ECG/Model/ECGLeastSquaresRestitutionTransform.h"
#include "Support/Hertz.h"
#include "Support/MemorySink.h"

namespace quarn::ecgtest {

Transform* EcgTransformFactory::createTransformFromP(Source& pSource)
{
    // The base factory gets the first chance. The ECG codes are tried only when it returns null.
    if (Transform* lFilter = TransformFactory::createTransformFromP(pSource))
        return lFilter;
    switch (_lastType) {
    case ECG_FIR_OVERSAMPLING_RESTITUTION_TYPE:
        return new ECGFirOversamplingRestitutionTransform(pSource, NO_TRANSFORM_TYPE);
    case ECG_CASCADED_FIR_RESTITUTION_TYPE:
        return new ECGCascadedFirRestitutionTransform(pSource, NO_TRANSFORM_TYPE);
    case ECG_LEAST_SQUARES_RESTITUTION_TYPE:
        return new ECGLeastSquaresRestitutionTransform(pSource, NO_TRANSFORM_TYPE);
    case ECG_FFT_RESTITUTION_TYPE:
        return new ECGFFTRestitutionTransform(pSource, NO_TRANSFORM_TYPE);
    // An unknown code marks the source invalid and yields no transform, so a reader sees the
    // record fail.
    default:
        pSource.invalidate();
        return nullptr;
    }
}

Transform* EcgTransformFactory::createRestitutionStrategyP(const Frequency& pHeaderFrequency,
                                                           const Frequency& pSamplingRate,
                                                           DiagnosticTestsEnum pTestType)
{
    // The counter goes up on every call, whatever the base factory then returns.
    ++restitutionRequests;
    return FakeTransformFactory::createRestitutionStrategyP(pHeaderFrequency, pSamplingRate, pTestType);
}

std::unique_ptr<RawWaveformStorageStrategy> PlainStorageFactory::internalCreateDefaultStrategy(RawWaveform& pWave)
{
    // With no explicit code, every raw waveform gets the trivial strategy.
    return std::make_unique<TrivialRawWaveformStorageStrategy>(pWave);
}

std::unique_ptr<RawWaveformStorageStrategy> PlainStorageFactory::internalCreateExplicitStrategy(unsigned char pCode,
                                                                                                RawWaveform& pWave)
{
    // Code 0 is the only explicit storage code; any other code yields null.
    if (pCode == 0)
        return std::make_unique<TrivialRawWaveformStorageStrategy>(pWave);
    return nullptr;
}

PaddedRawWaveform padded(const std::vector<std::int32_t>& pValues, float pRate, int pStart, int pEnd)
{
    // The int32 values become RawSample values, and the record is stamped 2003-03-05 14:30:15.
    const RawWaveform lRaw(std::vector<RawSample>(pValues.begin(), pValues.end()), hertz(pRate), 1,
                           DateTime(2003, 3, 5, 14, 30, 15));
    // pStart and pEnd bound the section, and Sample(0.0) is the padding value.
    return PaddedRawWaveform(lRaw, pStart, pEnd, Sample(0.0));
}

PaddedRawWaveform whole(const std::vector<std::int32_t>& pValues, float pRate)
{
    // The section is 0 to size - 1. For an empty vector that is 0 to -1.
    return padded(pValues, pRate, 0, static_cast<int>(pValues.size()) - 1);
}

ECGCapturedWaveforms captureOf(const std::map<int, std::vector<std::int32_t>>& pChannels, float pRate)
{
    ECGCapturedWaveforms lCapture;
    // The map is ordered, so channels are added in ascending id order. Each id is cast straight to
    // ECGInChannelEnum.
    for (const auto& [lId, lValues] : pChannels)
        lCapture.addChannel(static_cast<ECGInChannelEnum>(lId), whole(lValues, pRate));
    return lCapture;
}

Bytes identityCascadedRecord()
{
    MemorySink lSink;
    // This is the restitution code for the cascaded record, followed by its pipe and upsampler.
    lSink.writeInt(18);
    lSink.writeInt(12); // pipe
    lSink.writeInt(0);  // no members
    lSink.writeInt(1);  // upsampler: one coefficient 1.0, delay 0, factor 1
    lSink.writeDouble(1.0);
    lSink.writeInt(0);
    lSink.writeInt(1);
    return lSink.bytes();
}

Bytes identityOversamplingRecord()
{
    MemorySink lSink;
    // This is the oversampling restitution code. An identity FIR comes first, then the same
    // identity upsampler as in the cascaded record.
    lSink.writeInt(16);
    lSink.writeInt(2); // FIR: one coefficient 1.0, delay 0
    lSink.writeInt(1);
    lSink.writeInt(0);
    lSink.writeDouble(1.0);
    // Upsampler: one coefficient 1.0, delay 0, factor 1.
    lSink.writeInt(1);
    lSink.writeDouble(1.0);
    lSink.writeInt(0);
    lSink.writeInt(1);
    return lSink.bytes();
}

Bytes headerBytes(std::int32_t pType)
{
    MemorySink lSink;
    lSink.writeInt(pType);
    // The four texts, default patient parameters, the test time, 50.0 Hz and a zero extension byte
    // follow the type in this fixed order.
    CharString("1.2").write(lSink);
    CharString("MS-3").write(lSink);
    CharString("0042").write(lSink);
    CharString("2.1.0.12").write(lSink);
    PatientParameters().write(lSink);
    DateTime(2004, 6, 7, 8, 9, 10).write(lSink);
    lSink.writeFloat(50.0f);
    lSink.writeByte(0);
    return lSink.bytes();
}

Bytes bytesOf(const ECGCapturedWaveforms& pCapture)
{
    MemorySink lSink;
    pCapture.write(lSink);
    return lSink.bytes();
}

Bytes bytesOf(const ECGPreferences& pPreferences)
{
    MemorySink lSink;
    pPreferences.write(lSink);
    return lSink.bytes();
}

Bytes bytesOf(const EcgFile& pFile)
{
    MemorySink lSink;
    // The common header comes first and carries the file's type code.
    const Bytes lHeader = headerBytes(pFile.type);
    lSink.writeBytes(lHeader.data(), static_cast<int>(lHeader.size()));
    pFile.preferences.write(lSink);
    lSink.writeDouble(pFile.calibration);
    lSink.writeBool(pFile.invertPolarity);
    lSink.writeBool(pFile.chestTripled);
    // The remarks are length-prefixed. An empty remarks field writes only the zero length.
    lSink.writeInt(static_cast<std::int32_t>(pFile.remarks.size()));
    if (!pFile.remarks.empty())
        lSink.writeBytes(pFile.remarks.data(), static_cast<int>(pFile.remarks.size()));
    // A presence flag is written before the optional resting capture.
    lSink.writeBool(pFile.resting.has_value());
    if (pFile.resting)
        pFile.resting->write(lSink);
    lSink.writeBool(pFile.stress.has_value());
    // Stress periods are copied byte for byte, so damaged records reach the reader unchanged. No
    // period count is written here.
    if (pFile.stress)
        for (const Bytes& lPeriod : *pFile.stress)
            lSink.writeBytes(lPeriod.data(), static_cast<int>(lPeriod.size()));
    // The transform record is always written; by default it is the identity cascaded record.
    lSink.writeBytes(pFile.transform.data(), static_cast<int>(pFile.transform.size()));
    lSink.writeBool(pFile.readings.has_value());
    // Each reading writes three doubles, each followed by a zero int, then its fourth value as a
    // float. at() throws if a reading has fewer than four values. A zero byte closes the list.
    if (pFile.readings) {
        lSink.writeInt(static_cast<std::int32_t>(pFile.readings->size()));
        for (const std::vector<double>& lReading : *pFile.readings) {
            for (int p = 0; p < 3; ++p) {
                lSink.writeDouble(lReading.at(static_cast<std::size_t>(p)));
                lSink.writeInt(0);
            }
            lSink.writeFloat(static_cast<float>(lReading.at(3)));
        }
        lSink.writeByte(0);
    }
    return lSink.bytes();
}

} // namespace quarn::ecgtest
