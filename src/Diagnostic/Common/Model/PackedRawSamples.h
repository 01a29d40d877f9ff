#pragma once
// The samples of a raw record read but not yet unpacked: how many there are,
// and what unpacks them or writes the block again as it was read. Immutable,
// so copies of a waveform share it.

#include "Diagnostic/Common/Model/RawSample.h"

#include <vector>

class Sink;

class PackedRawSamples {
public:
    virtual ~PackedRawSamples() = default;

    virtual int count() const = 0;
    // The count() samples; false, and pSamples left undefined, when the
    // block turns out to be damaged.
    virtual bool unpack(std::vector<RawSample>& pSamples) const = 0;
    // The storage code and the block, byte for byte as read.
    virtual void write(Sink& pSink) const = 0;
    // The block's bytes over the samples' bytes as the strategy stores them.
    virtual float compressionRatio() const = 0;

protected:
    PackedRawSamples() = default;
    PackedRawSamples(const PackedRawSamples&) = default;
    PackedRawSamples& operator=(const PackedRawSamples&) = default;
};
