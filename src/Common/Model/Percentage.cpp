/*
 * Streams the percentage as one float32 in both directions.
 */
#include "Common/Model/Percentage.h"

#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"

Percentage::Percentage(Source& pSource) : fValue(pSource.readFloat()) {}

void Percentage::write(Sink& pSink) const { pSink.writeFloat(fValue); }
