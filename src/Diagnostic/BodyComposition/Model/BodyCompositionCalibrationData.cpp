#include "Diagnostic/BodyComposition/Model/BodyCompositionCalibrationData.h"

#include "Common/Model/ByteStreams.h"
#include "Diagnostic/BodyComposition/Model/BodyCompStreaming.h"

namespace {

// A fit whose stored bytes would not be written back as read (an unknown
// strategy code, a computed flag other than 0 and 1) is damaged.
LeastSquaresCubicTransform readFit(Source& pSource)
{
    quarn::bodycomp::RecordingSource lRecorded(pSource);
    LeastSquaresCubicTransform lFit(lRecorded);
    if (pSource.valid()) {
        quarn::ByteSink lWritten;
        lFit.write(lWritten);
        if (lWritten.bytes() != lRecorded.bytes())
            pSource.invalidate();
    }
    return lFit;
}

} // namespace

BodyCompositionCalibrationData::BodyCompositionCalibrationData(Source& pSource)
    : fDate(pSource), fFit(readFit(pSource)), fExtension(quarn::bodycomp::readLink(pSource))
{
}

void BodyCompositionCalibrationData::write(Sink& pSink) const
{
    fDate.write(pSink);
    fFit.write(pSink);
    fExtension.write(pSink);
}
