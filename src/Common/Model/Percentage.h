#pragma once

class Sink;
class Source;

// A percentage as float32.
class Percentage {
public:
    explicit Percentage(float pValue) : fValue(pValue) {}
    // pPart / pWhole x 100; a zero whole gives an infinite or undefined value.
    Percentage(float pPart, float pWhole) : fValue(pPart / pWhole * 100.0f) {}
    Percentage(const Percentage& pOther) = default;
    explicit Percentage(Source& pSource);
    Percentage& operator=(const Percentage& pOther) = default;

    void write(Sink& pSink) const;
    float value() const { return fValue; }
    float fraction() const { return fValue * 0.01f; }

private:
    float fValue;
};
