/*
 * Writes the float into memory and reads it back through the Frequency stream constructor, as if
 * from a file.
 */
#include "Support/Hertz.h"

#include "Common/Model/Sink.h"
#include "Support/MemorySink.h"
#include "Support/MemorySource.h"

namespace quarn {

Frequency hertz(float pValue)
{
    MemorySink lSink;
    lSink.writeFloat(pValue);
    MemorySource lSource(lSink.bytes());
    return Frequency(lSource);
}

} // namespace quarn
