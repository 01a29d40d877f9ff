#pragma once
// One ADC count as the acquisition device delivered it.

#include <cstdint>

class RawSample {
public:
    RawSample() = default;
    RawSample(std::int32_t pValue) : fValue(pValue) {}

    std::int32_t value() const { return fValue; }
    operator double() const { return fValue; }

    // Wrap around like the device's counters instead of overflowing.
    RawSample& operator+=(const RawSample& pOther)
    {
        fValue = static_cast<std::int32_t>(static_cast<std::uint32_t>(fValue) + static_cast<std::uint32_t>(pOther.fValue));
        return *this;
    }
    RawSample& operator-=(const RawSample& pOther)
    {
        fValue = static_cast<std::int32_t>(static_cast<std::uint32_t>(fValue) - static_cast<std::uint32_t>(pOther.fValue));
        return *this;
    }

    bool operator==(const RawSample& pOther) const { return fValue == pOther.fValue; }

private:
    std::int32_t fValue = 0;
};
