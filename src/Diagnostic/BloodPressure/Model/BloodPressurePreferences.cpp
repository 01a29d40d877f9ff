/*
 * Reads and writes the stored blood pressure settings, and reaches the five extension values
 * through a nested chain of streamed links. Every getter walks the chain through chain(), which
 * stops at the first absent link and leaves each later field at the Chain initializer's value.
 * Every setter reads the whole chain, changes one field and rebuilds all five links with
 * setChain(). So after any setter, a short chain read from a file is written back complete. The
 * read order in the Source constructor and the write order in write() form one record layout and
 * must stay matched.
 */
#include "Diagnostic/BloodPressure/Model/BloodPressurePreferences.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/MessageTextBridge.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"

BloodPressurePreferences::BloodPressurePreferences()
{
    // Puts in the full chain with method Manometric Equivalent (3). A file whose chain ends before
    // the third link instead reads as method 0.
    setChain(Chain{false, false, BP_METHOD_MANOMETRIC_EQUIVALENT, true, true});
}

// Members are initialized in header declaration order, which is the order listed here and the
// order write() uses. Reordering the fields in the header changes the layout this reads.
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
    // The six colours go out in the constructor's read order, with the graph line colour last.
    for (PenColorEnum lColour : {fSystolicColour, fDiastolicColour, fMeanArterialColour, fPulseColour,
                                 fBackgroundColour, fGraphLineColour})
        writePenColour(pSink, lColour);
    pSink.writeInt(fDefaultModelIndex);
    pSink.writeBool(fShowPIPCurves);
    pSink.writeBool(fShowAllPIPs);
    // The extension chain comes after the two display flags, matching the read.
    fExtender.write(pSink);
}

void BloodPressurePreferences::setNumMeasurements(std::int32_t pCount)
{
    // The Source constructor does not apply this lower bound, so a read count is not checked.
    QUARN_ASSERT(pCount >= 1, "n>=1", "BloodPressurePreferences");
    fNumMeasurements = pCount;
}

BloodPressurePreferences::Chain BloodPressurePreferences::chain() const
{
    // A link is reached only through its predecessor. For example, a file holding links 1 and 2
    // gives method 0, useDefaultRestitution true and detectMABP true from Chain's initializers.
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
    // Replaces the previous links outright. All five are built from pChain, so none stays absent
    // afterwards.
    fExtender.set(NIBPPreferencesStreamingExtension1(pChain.overrideAutoCalibration, pChain.useDefaultCuffInflation,
                                                     pChain.method, pChain.useDefaultRestitution,
                                                     pChain.detectMABP));
}

bool BloodPressurePreferences::overrideAutoCalibration() const { return chain().overrideAutoCalibration; }
bool BloodPressurePreferences::useDefaultCuffInflation() const { return chain().useDefaultCuffInflation; }
std::int32_t BloodPressurePreferences::method() const { return chain().method; }
bool BloodPressurePreferences::useDefaultRestitution() const { return chain().useDefaultRestitution; }
bool BloodPressurePreferences::detectMABPOnInitialInflation() const { return chain().detectMABP; }

template <class T>
void BloodPressurePreferences::setChainValue(T Chain::*pField, T pValue)
{
    // Reading first keeps the other four values, including the defaults standing in for absent
    // links.
    Chain lChain = chain();
    lChain.*pField = pValue;
    setChain(lChain);
}

void BloodPressurePreferences::setOverrideAutoCalibration(bool p) { setChainValue(&Chain::overrideAutoCalibration, p); }
void BloodPressurePreferences::setUseDefaultCuffInflation(bool p) { setChainValue(&Chain::useDefaultCuffInflation, p); }
void BloodPressurePreferences::setMethod(std::int32_t p) { setChainValue(&Chain::method, p); }
void BloodPressurePreferences::setUseDefaultRestitution(bool p) { setChainValue(&Chain::useDefaultRestitution, p); }
void BloodPressurePreferences::setDetectMABPOnInitialInflation(bool p) { setChainValue(&Chain::detectMABP, p); }

BloodPressureMeasurementMethodEnum BloodPressurePreferences::effectiveMethod() const
{
    const std::int32_t lMethod = method();
    // A stored 0 to 3 passes through. Any other stored value, such as 7 or -1, gives Hybrid (2).
    return isKnownMethod(lMethod) ? static_cast<BloodPressureMeasurementMethodEnum>(lMethod) : BP_METHOD_HYBRID;
}

bool BloodPressurePreferences::isValid() const
{
    const PenColorEnum lColours[] = {fSystolicColour, fDiastolicColour, fMeanArterialColour, fPulseColour,
                                     fBackgroundColour};
    // The line colour only has to differ from the background. A black line with a black systolic
    // colour still passes.
    bool lDistinct = fGraphLineColour != fBackgroundColour;
    // Compares the 10 pairs of the five colours and stops at the first equal pair.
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
    // The position of each name is its enum value, 0 to 3.
    return StringVector{"Tamrel", "Standard", "Hybrid", "Manometric Equivalent"};
}
