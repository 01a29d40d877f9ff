/*
 * Holds one double read from a Source and written back to a Sink; it has no default constructor.
 */
#pragma once

class Sink;
class Source;

// A voltage as float64.
class Voltage {
public:
    Voltage(const Voltage& pOther) = default;
    explicit Voltage(Source& pSource);
    Voltage& operator=(const Voltage& pOther) = default;

    void write(Sink& pSink) const;
    double value() const { return fValue; }

private:
    double fValue;
};
