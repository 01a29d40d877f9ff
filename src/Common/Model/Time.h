/*
 * A duration kept in milliseconds. It is converted once on entry and is compared, or scaled to
 * seconds, on the way out.
 */
#pragma once

class Sink;
class Source;

// A span of time in milliseconds (float32).
class Time {
public:
    Time() = default;
    // pUnit 0 milliseconds, 1 seconds.
    Time(float pValue, int pUnit);
    Time(const Time& pOther) = default;
    explicit Time(Source& pSource);
    Time& operator=(const Time& pOther) = default;

    void write(Sink& pSink) const;
    float milliseconds() const { return fMilliseconds; }
    float seconds() const { return fMilliseconds * 0.001f; }
    // Compares the raw floats; a default-constructed Time holds 0.
    bool operator>=(const Time& pOther) const { return fMilliseconds >= pOther.fMilliseconds; }

    static float convertToMilliseconds(float pValue, int pUnit);

private:
    float fMilliseconds = 0.0f;
};
