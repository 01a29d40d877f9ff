/*
 * Writes only its tag; nothing else is stored or read.
 */
#include "Diagnostic/Spirometry/Model/NullSpiroReferenceModel.h"

#include "Common/Model/Sink.h"

void NullSpiroReferenceModel::write(Sink& pSink) const
{
    pSink.writeInt(NONE_TAG);
}
