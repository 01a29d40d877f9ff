/*
 * Streams the first body composition preferences extension: the auto-calibration override flag,
 * then a closing link.
 */
#include "Diagnostic/BodyComposition/Model/BodyCompPreferencesStreamingExtension1.h"

#include "Common/Model/Sink.h"
#include "Diagnostic/BodyComposition/Model/BodyCompStreaming.h"

// Initialisers run in declaration order, so the flag is read before the link, matching the order
// write() uses.
BodyCompPreferencesStreamingExtension1::BodyCompPreferencesStreamingExtension1(Source& pSource)
    : fOverrideAutoCalibration(quarn::bodycomp::readFlag(pSource)), fExtension(quarn::bodycomp::readLink(pSource))
{
}

void BodyCompPreferencesStreamingExtension1::write(Sink& pSink) const
{
    pSink.writeBool(fOverrideAutoCalibration);
    fExtension.write(pSink);
}
