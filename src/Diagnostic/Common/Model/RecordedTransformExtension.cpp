/*
 * Wraps one owned transform read from or written to a stream, with the transform first and the
 * end-of-extensions marker after it. Copies clone the transform so each extension owns its own.
 */
#include "Diagnostic/Common/Model/RecordedTransformExtension.h"

#include "Common/Model/Source.h"
#include "Diagnostic/Common/Model/TransformFactory.h"

RecordedTransformExtension::RecordedTransformExtension(Source& pSource)
    : fTransform(TransformFactory::createTransformFrom(pSource))
{
    if (!fTransform)
        pSource.invalidate();
    // The end marker is read only after a transform was read successfully, so a failed record
    // leaves fNext default.
    if (pSource.valid())
        fNext = NullStreamer(pSource);
}

RecordedTransformExtension::RecordedTransformExtension(const RecordedTransformExtension& pOther)
    : fTransform(pOther.fTransform ? pOther.fTransform->clone() : nullptr), fNext(pOther.fNext)
{
}

RecordedTransformExtension& RecordedTransformExtension::operator=(const RecordedTransformExtension& pOther)
{
    if (this != &pOther) {
        fTransform.reset(pOther.fTransform ? pOther.fTransform->clone() : nullptr);
        fNext = pOther.fNext;
    }
    return *this;
}

void RecordedTransformExtension::write(Sink& pSink) const
{
    fTransform->write(pSink);
    fNext.write(pSink);
}
