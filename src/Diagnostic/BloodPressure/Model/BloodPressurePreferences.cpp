#include "Diagnostic/BloodPressure/Model/BloodPressurePreferences.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/MessageTextBridge.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"

NIBPPreferencesStreamingExtension5::NIBPPreferencesStreamingExtension5(Source& pSource)
    : fDetectMABPOnInitialInflation(pSource.readBool()), fNext(pSource)
{
}

void NIBPPreferencesStreamingExtension5::write(Sink& pSink) const
{
    pSink.writeBool(fDetectMABPOnInitialInflation);
    fNext.write(pSink);
}

NIBPPreferencesStreamingExtension4::NIBPPreferencesStreamingExtension4(bool pUseDefaultRestitution, bool pDetectMABP)
    : fUseDefaultRestitution(pUseDefaultRestitution)
{
    fNext.set(NIBPPreferencesStreamingExtension5(pDetectMABP));
}

NIBPPreferencesStreamingExtension4::NIBPPreferencesStreamingExtension4(Source& pSource)
    : fUseDefaultRestitution(pSource.readBool()), fNext(pSource)
{
}

void NIBPPreferencesStreamingExtension4::write(Sink& pSink) const
{
    pSink.writeBool(fUseDefaultRestitution);
    fNext.write(pSink);
}

NIBPPreferencesStreamingExtension3::NIBPPreferencesStreamingExtension3(std::int32_t pMethod,
                                                                       bool pUseDefaultRestitution, bool pDetectMABP)
    : fMethod(pMethod)
{
    fNext.set(NIBPPreferencesStreamingExtension4(pUseDefaultRestitution, pDetectMABP));
}

NIBPPreferencesStreamingExtension3::NIBPPreferencesStreamingExtension3(Source& pSource)
    : fMethod(pSource.readInt()), fNext(pSource)
{
}

void NIBPPreferencesStreamingExtension3::write(Sink& pSink) const
{
    pSink.writeInt(fMethod);
    fNext.write(pSink);
}

NIBPPreferencesStreamingExtension2::NIBPPreferencesStreamingExtension2(bool pUseDefaultCuffInflation,
                                                                       std::int32_t pMethod,
                                                                       bool pUseDefaultRestitution, bool pDetectMABP)
    : fUseDefaultCuffInflation(pUseDefaultCuffInflation)
{
    fNext.set(NIBPPreferencesStreamingExtension3(pMethod, pUseDefaultRestitution, pDetectMABP));
}

NIBPPreferencesStreamingExtension2::NIBPPreferencesStreamingExtension2(Source& pSource)
    : fUseDefaultCuffInflation(pSource.readBool()), fNext(pSource)
{
}

void NIBPPreferencesStreamingExtension2::write(Sink& pSink) const
{
    pSink.writeBool(fUseDefaultCuffInflation);
    fNext.write(pSink);
}

NIBPPreferencesStreamingExtension1::NIBPPreferencesStreamingExtension1(bool pOverrideAutoCalibration,
                                                                       bool pUseDefaultCuffInflation,
                                                                       std::int32_t pMethod,
                                                                       bool pUseDefaultRestitution, bool pDetectMABP)
    : fOverrideAutoCalibration(pOverrideAutoCalibration)
{
    fNext.set(NIBPPreferencesStreamingExtension2(pUseDefaultCuffInflation, pMethod, pUseDefaultRestitution,
                                                 pDetectMABP));
}

NIBPPreferencesStreamingExtension1::NIBPPreferencesStreamingExtension1(Source& pSource)
    : fOverrideAutoCalibration(pSource.readBool()), fNext(pSource)
{
}

void NIBPPreferencesStreamingExtension1::write(Sink& pSink) const
{
    pSink.writeBool(fOverrideAutoCalibration);
    fNext.write(pSink);
}

BloodPressurePreferences::BloodPressurePreferences()
{
    setChain(Chain{false, false, BP_METHOD_MANOMETRIC_EQUIVALENT, true, true});
}

BloodPressurePreferences::BloodPressurePreferences(Source& pSource)
    : fNumMeasurements(pSource.readInt()),
      fSystolicColour(readPenColour(pSource)),
      fDiastolicColour(readPenColour(pSource)),
      fMeanArterialColour(readPenColour(pSource)),
      fPulseColour(readPenColour(pSource)),
      fBackgroundColour(readPenColour(pSource)),
      fGraphLineColour(readPenColour(pSource)),
      fDefaultModelIndex(pSource.readInt()),
      fShowPIPCurves(pSource.readBool()),
      fShowAllPIPs(pSource.readBool()),
      fExtender(pSource)
{
}

void BloodPressurePreferences::write(Sink& pSink) const
{
    pSink.writeInt(fNumMeasurements);
    for (PenColorEnum lColour : {fSystolicColour, fDiastolicColour, fMeanArterialColour, fPulseColour,
                                 fBackgroundColour, fGraphLineColour})
        writePenColour(pSink, lColour);
    pSink.writeInt(fDefaultModelIndex);
    pSink.writeBool(fShowPIPCurves);
    pSink.writeBool(fShowAllPIPs);
    fExtender.write(pSink);
}

void BloodPressurePreferences::setNumMeasurements(std::int32_t pCount)
{
    QUARN_ASSERT(pCount >= 1, "n>=1", "BloodPressurePreferences");
    fNumMeasurements = pCount;
}

BloodPressurePreferences::Chain BloodPressurePreferences::chain() const
{
    Chain lChain;
    if (!fExtender.hasValue())
        return lChain;
    const NIBPPreferencesStreamingExtension1& l1 = fExtender.value();
    lChain.overrideAutoCalibration = l1.overrideAutoCalibration();
    if (!l1.next().hasValue())
        return lChain;
    const NIBPPreferencesStreamingExtension2& l2 = l1.next().value();
    lChain.useDefaultCuffInflation = l2.useDefaultCuffInflation();
    if (!l2.next().hasValue())
        return lChain;
    const NIBPPreferencesStreamingExtension3& l3 = l2.next().value();
    lChain.method = l3.method();
    if (!l3.next().hasValue())
        return lChain;
    const NIBPPreferencesStreamingExtension4& l4 = l3.next().value();
    lChain.useDefaultRestitution = l4.useDefaultRestitution();
    if (l4.next().hasValue())
        lChain.detectMABP = l4.next().value().detectMABPOnInitialInflation();
    return lChain;
}

void BloodPressurePreferences::setChain(const Chain& pChain)
{
    fExtender.set(NIBPPreferencesStreamingExtension1(pChain.overrideAutoCalibration, pChain.useDefaultCuffInflation,
                                                     pChain.method, pChain.useDefaultRestitution,
                                                     pChain.detectMABP));
}

bool BloodPressurePreferences::overrideAutoCalibration() const { return chain().overrideAutoCalibration; }
bool BloodPressurePreferences::useDefaultCuffInflation() const { return chain().useDefaultCuffInflation; }
std::int32_t BloodPressurePreferences::method() const { return chain().method; }
bool BloodPressurePreferences::useDefaultRestitution() const { return chain().useDefaultRestitution; }
bool BloodPressurePreferences::detectMABPOnInitialInflation() const { return chain().detectMABP; }

void BloodPressurePreferences::setOverrideAutoCalibration(bool p)
{
    Chain lChain = chain();
    lChain.overrideAutoCalibration = p;
    setChain(lChain);
}

void BloodPressurePreferences::setUseDefaultCuffInflation(bool p)
{
    Chain lChain = chain();
    lChain.useDefaultCuffInflation = p;
    setChain(lChain);
}

void BloodPressurePreferences::setMethod(std::int32_t p)
{
    Chain lChain = chain();
    lChain.method = p;
    setChain(lChain);
}

void BloodPressurePreferences::setUseDefaultRestitution(bool p)
{
    Chain lChain = chain();
    lChain.useDefaultRestitution = p;
    setChain(lChain);
}

void BloodPressurePreferences::setDetectMABPOnInitialInflation(bool p)
{
    Chain lChain = chain();
    lChain.detectMABP = p;
    setChain(lChain);
}

BloodPressureMeasurementMethodEnum BloodPressurePreferences::effectiveMethod() const
{
    const std::int32_t lMethod = method();
    return isKnownMethod(lMethod) ? static_cast<BloodPressureMeasurementMethodEnum>(lMethod) : BP_METHOD_HYBRID;
}

bool BloodPressurePreferences::isValid() const
{
    const PenColorEnum lColours[] = {fSystolicColour, fDiastolicColour, fMeanArterialColour, fPulseColour,
                                     fBackgroundColour};
    bool lDistinct = fGraphLineColour != fBackgroundColour;
    for (int i = 0; i < 5 && lDistinct; ++i)
        for (int j = i + 1; j < 5 && lDistinct; ++j)
            lDistinct = lColours[i] != lColours[j];
    if (lDistinct)
        return true;
    MessageTextBridge::showError(MSG_BLOOD_PRESSURE, 22, StringVector(), false);
    return false;
}

StringVector BloodPressurePreferences::methodNames()
{
    return StringVector{"Tamrel", "Standard", "Hybrid", "Manometric Equivalent"};
}
