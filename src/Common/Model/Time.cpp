/*
 * Stores every time as float milliseconds and converts only when built from a value and a unit.
 * The file holds the millisecond float alone.
 */
#include "Common/Model/Time.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"

Time::Time(float pValue, int pUnit) : fMilliseconds(convertToMilliseconds(pValue, pUnit)) {}

Time::Time(Source& pSource) : fMilliseconds(pSource.readFloat()) {}

void Time::write(Sink& pSink) const { pSink.writeFloat(fMilliseconds); }

float Time::convertToMilliseconds(float pValue, int pUnit)
{
    switch (pUnit) {
    case 0: return pValue;
    case 1: return pValue * 1000.0f;
    default:
        // An unknown unit asserts and yields zero.
        QUARN_ASSERT(false, "Time::convertToMilliseconds: unknown unit encountered", "AbsoluteTime");
        return 0.0f;
    }
}
