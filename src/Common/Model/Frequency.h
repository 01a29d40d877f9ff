#pragma once

#include "Common/Model/Period.h"

class Sink;
class Source;

// Hertz as float32; -1 means not valid.
class Frequency {
public:
    Frequency() = default;
    // pNumEvents over the period; FLT_MAX for a period under a microsecond.
    Frequency(int pNumEvents, Period pPeriod);
    // Exactly this many hertz (a rate a filter computed).
    explicit Frequency(float pHertz) : fValue(pHertz) {}
    Frequency(const Frequency& pOther) = default;
    explicit Frequency(Source& pSource);
    Frequency& operator=(const Frequency& pOther) = default;

    void write(Sink& pSink) const;
    float value() const { return fValue; }
    // Above 0 (0 Hz is not valid either).
    bool valid() const { return fValue > 0; }
    float perMinute() const { return fValue * 60; }
    bool operator==(const Frequency& pOther) const { return fValue == pOther.fValue; }

private:
    float fValue = -1.0f;
};
