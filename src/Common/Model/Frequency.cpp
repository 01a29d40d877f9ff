/*
 * Turns an event count over a Period into hertz and streams the rate as a single float.
 */
#include "Common/Model/Frequency.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"

#include <cfloat>

Frequency::Frequency(int pNumEvents, Period pPeriod)
{
    QUARN_ASSERT(pNumEvents >= 0, "numEvents>=0", "Frequency");
    const double lSeconds = pPeriod.convertToSeconds();
    // Periods under a microsecond, zero included, give FLT_MAX instead of being divided by; 72
    // events over 60 seconds give 1.2 Hz.
    fValue = lSeconds >= 1e-6 ? static_cast<float>(pNumEvents / lSeconds) : FLT_MAX;
}

Frequency::Frequency(Source& pSource) : fValue(pSource.readFloat()) {}

void Frequency::write(Sink& pSink) const { pSink.writeFloat(fValue); }
