#pragma once
// Root of every signal operation. A streamable transform is stored as its
// int32 type code followed by its own fields, and read back either by the
// factory (which reads the code itself) or by an owner that knows the class.

#include "Diagnostic/Common/Model/TransformType.h"

#include <cstdint>

class Sink;
class Source;
class Waveform;
class PaddedRawWaveform;

class Transform {
public:
    virtual ~Transform() = default;

    // Writes the type code; derived classes append their fields.
    virtual void write(Sink& pSink) const;
    virtual TransformType type() const = 0;
    // Transforms the waveform in place.
    virtual void apply(Waveform& pWaveform) = 0;
    // Filters the padded section of a raw waveform; refused unless overridden.
    virtual Waveform applyRawPadded(const PaddedRawWaveform& pRaw);
    virtual Transform* clone() const = 0;
    virtual bool isRealTime() const { return false; }
    // The real-time filters forget their history here.
    virtual void reset() {}
    virtual bool isStreamable() const { return false; }

    // A transformed copy; the argument and its processing info stay as they are.
    Waveform applyToCopy(const Waveform& pWaveform);
    // Applies in place and appends type() to the waveform's processing info.
    void applyTo(Waveform& pWaveform);

protected:
    Transform() = default;
    // With pReadType the int32 code is read into _type for the derived
    // constructor to check; otherwise the caller has read it already.
    Transform(Source& pSource, bool pReadType);
    Transform(const Transform&) = default;
    Transform& operator=(const Transform&) = default;

    std::int32_t _type = 0;
};
