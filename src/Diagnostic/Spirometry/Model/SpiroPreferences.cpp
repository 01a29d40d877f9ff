/*
 * Builds, streams and queries the spirometry display settings. The reading constructor takes the
 * fields from the Source in the same order that write() emits them: three colours, the model name,
 * fourteen colours, the four scale limits, the PEF position, two widths, the grid colour, the
 * hard-copy flag, and then the extension chain. A change to one of the two must be made in the
 * other as well. The extension setters rebuild the whole chain from the current values, so
 * changing one setting keeps the other.
 */
#include "Diagnostic/Spirometry/Model/SpiroPreferences.h"

#include "Common/Model/MessageTextBridge.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Diagnostic/Spirometry/Model/SpiroReferenceModelFactory.h"

// Sets extension 1 to restitution true and capture method 0, so a new object writes both links and
// hasExtension() is true.
SpiroPreferences::SpiroPreferences() : fReferenceModelName(SpiroReferenceModelFactory::defaultModelName())
{
    fExtension.set(SpiroPreferencesStreamingExtension1(true, 0));
}

// Members are initialised in the order they are declared in the header, not the order written
// here. Both orders match write() now, so moving a field in the class also changes the order in
// which it is read.
SpiroPreferences::SpiroPreferences(Source& pSource)
    : fPreBronchColour(readPenColour(pSource)),
      fPostBronchColour(readPenColour(pSource)),
      fReferenceModelColour(readPenColour(pSource)),
      fReferenceModelName(pSource),
      fCaptureGraphColour(readPenColour(pSource)),
      fGraphBackgroundColour(readPenColour(pSource)),
      fFvcColour(readPenColour(pSource)),
      fFivcColour(readPenColour(pSource)),
      fFev1Colour(readPenColour(pSource)),
      fPefrColour(readPenColour(pSource)),
      fPifrColour(readPenColour(pSource)),
      fFef25Colour(readPenColour(pSource)),
      fFef50Colour(readPenColour(pSource)),
      fFef75Colour(readPenColour(pSource)),
      fFif50Colour(readPenColour(pSource)),
      fCalibrationInspColour(readPenColour(pSource)),
      fCalibrationExpColour(readPenColour(pSource)),
      fCalibrationBackgroundColour(readPenColour(pSource)),
      fMaxVolume(pSource),
      fVolumeOffset(pSource),
      fMaxFlow(pSource),
      fMinFlow(pSource),
      fPefPosition(pSource),
      fGraphLineWidth(pSource.readUnsignedInt()),
      fGridLineWidth(pSource.readUnsignedInt()),
      fGridColour(readPenColour(pSource)),
      fShowBTPSInHardCopy(pSource.readBool()),
      fExtension(pSource)
{
}

void SpiroPreferences::write(Sink& pSink) const
{
    for (PenColorEnum lColour : {fPreBronchColour, fPostBronchColour, fReferenceModelColour})
        writePenColour(pSink, lColour);
    fReferenceModelName.write(pSink);
    for (PenColorEnum lColour :
         {fCaptureGraphColour, fGraphBackgroundColour, fFvcColour, fFivcColour, fFev1Colour, fPefrColour, fPifrColour,
          fFef25Colour, fFef50Colour, fFef75Colour, fFif50Colour, fCalibrationInspColour, fCalibrationExpColour,
          fCalibrationBackgroundColour})
        writePenColour(pSink, lColour);
    fMaxVolume.write(pSink);
    fVolumeOffset.write(pSink);
    fMaxFlow.write(pSink);
    fMinFlow.write(pSink);
    fPefPosition.write(pSink);
    pSink.writeUnsignedInt(fGraphLineWidth);
    pSink.writeUnsignedInt(fGridLineWidth);
    writePenColour(pSink, fGridColour);
    pSink.writeBool(fShowBTPSInHardCopy);
    fExtension.write(pSink);
}

// With no extension, the result is true, which means the recorded restitution is used.
bool SpiroPreferences::useDefaultRestitution() const
{
    return !fExtension.hasValue() || fExtension.value().useDefaultRestitution();
}

// Either link missing gives 0. A stream that has extension 1 but no extension 2 lands here.
std::int32_t SpiroPreferences::captureMethod() const
{
    if (!fExtension.hasValue() || !fExtension.value().next().hasValue())
        return 0;
    return fExtension.value().next().value().captureMethod();
}

// Reads the current capture method first and carries it into the new chain, so this setter does
// not reset it.
void SpiroPreferences::setUseDefaultRestitution(bool pUse)
{
    fExtension.set(SpiroPreferencesStreamingExtension1(pUse, captureMethod()));
}

void SpiroPreferences::setCaptureMethod(std::int32_t pMethod)
{
    fExtension.set(SpiroPreferencesStreamingExtension1(useDefaultRestitution(), pMethod));
}

// Checks only that the two bronchodilator colours differ; no other setting is tested.
bool SpiroPreferences::isValid() const
{
    if (fPreBronchColour != fPostBronchColour)
        return true;
    MessageTextBridge::showError(MSG_SPIROMETRY, 21, StringVector(), false);
    return false;
}

StringVector SpiroPreferences::captureMethodNames()
{
    StringVector lNames;
    lNames.push_back("Standard Method");
    lNames.push_back("Peak Flow Method");
    lNames.push_back("Simple Method");
    return lNames;
}
