/*
 * Reads and writes the float64 value and then the flag byte, in that order.
 */
#include "Common/Model/Reactance.h"

#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"

Reactance::Reactance(Source& pSource)
{
    fValue = pSource.readDouble();
    fFlag = pSource.readByte();
}

void Reactance::write(Sink& pSink) const
{
    pSink.writeDouble(fValue);
    pSink.writeByte(fFlag);
}
