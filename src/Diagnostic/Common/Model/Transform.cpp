/*
 * Base transform helpers: writing stores only the type code, reading stores it into _type when
 * asked, and applying works either on a copy or by handing this transform to the waveform.
 */
#include "Diagnostic/Common/Model/Transform.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Diagnostic/Common/Model/PaddedRawWaveform.h"
#include "Diagnostic/Common/Model/Waveform.h"

Transform::Transform(Source& pSource, bool pReadType)
{
    if (pReadType)
        _type = pSource.readInt();
}

void Transform::write(Sink& pSink) const
{
    QUARN_ASSERT(isStreamable(), "isStreamable()", "Transform");
    pSink.writeInt(type());
}

Waveform Transform::applyRawPadded(const PaddedRawWaveform&)
{
    // Any transform that does not override this ends in an assertion failure.
    quarn::assertionFailed("Transform::applyRawPadded() not re-implemented", "Transform", __LINE__);
}

Waveform Transform::applyToCopy(const Waveform& pWaveform)
{
    Waveform lCopy(pWaveform);
    apply(lCopy);
    return lCopy;
}

void Transform::applyTo(Waveform& pWaveform)
{
    // Goes through the waveform instead of calling apply directly.
    pWaveform.apply(*this);
}
