#pragma once

#include <cstdint>

class Sink;
class Source;

// A float64 value and a flag byte whose meaning belongs to the record using it (9 bytes).
class Reactance {
public:
    Reactance(const Reactance& pOther) = default;
    explicit Reactance(Source& pSource);
    Reactance& operator=(const Reactance& pOther) = default;

    void write(Sink& pSink) const;
    double value() const { return fValue; }
    std::uint8_t flag() const { return fFlag; }

private:
    double fValue;
    std::uint8_t fFlag;
};
