/*
 * Reads and writes a voltage as one double through the source and the sink.
 */
#include "Common/Model/Voltage.h"

#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"

Voltage::Voltage(Source& pSource) : fValue(pSource.readDouble()) {}

void Voltage::write(Sink& pSink) const { pSink.writeDouble(fValue); }
