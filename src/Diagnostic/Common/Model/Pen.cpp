/*
 * Stores a pen colour as one unsigned 32-bit value; reading casts it back unchecked, so unnamed
 * colours survive.
 */
#include "Diagnostic/Common/Model/Pen.h"

#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"

PenColorEnum readPenColour(Source& pSource)
{
    return static_cast<PenColorEnum>(pSource.readUnsignedInt());
}

void writePenColour(Sink& pSink, PenColorEnum pColour)
{
    pSink.writeUnsignedInt(static_cast<std::uint32_t>(pColour));
}
