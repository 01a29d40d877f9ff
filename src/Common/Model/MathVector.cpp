/*
 * Holds a fixed-size vector of doubles with checked indexing, a dot product and element-wise
 * subtraction. It streams as an int32 count followed by each value's eight bytes, least
 * significant first. fn and fValues are always set together, so size() matches the stored values.
 */
#include "Common/Model/MathVector.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"

#include <bit>
#include <cstdint>

MathVector::MathVector(int pCount, double pValue)
{
    QUARN_ASSERT(pCount > 0, "n > 0", "MathVector");
    fn = pCount;
    fValues.assign(static_cast<std::size_t>(pCount), pValue);
}

MathVector::MathVector(Source& pSource)
{
    const std::int32_t lCount = pSource.readInt();
    // An invalid source or a count of 0 leaves the vector empty without invalidating anything.
    if (!pSource.valid() || lCount == 0)
        return;
    if (lCount < 0) {
        pSource.invalidate();
        return;
    }
    // The byte count is computed in 64 bits, so a count of 300 million does not overflow int when
    // multiplied by 8.
    const std::vector<std::uint8_t> lBytes = pSource.readBytes(std::int64_t{lCount} * 8);
    if (!pSource.valid())
        return;
    fValues.resize(static_cast<std::size_t>(lCount));
    for (std::size_t i = 0; i < fValues.size(); ++i) {
        std::uint64_t lBits = 0;
        for (int b = 0; b < 8; ++b)
            lBits |= static_cast<std::uint64_t>(lBytes[i * 8 + static_cast<std::size_t>(b)]) << (8 * b);
        fValues[i] = std::bit_cast<double>(lBits);
    }
    // Set last, so every earlier return leaves size() at 0 and no partial vector survives.
    fn = lCount;
}

void MathVector::write(Sink& pSink) const
{
    pSink.writeInt(fn);
    std::vector<std::uint8_t> lBytes(fValues.size() * 8);
    for (std::size_t i = 0; i < fValues.size(); ++i) {
        const auto lBits = std::bit_cast<std::uint64_t>(fValues[i]);
        for (int b = 0; b < 8; ++b)
            lBytes[i * 8 + static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(lBits >> (8 * b));
    }
    pSink.writeBytes(lBytes.data(), static_cast<int>(lBytes.size()));
}

double MathVector::operator[](int i) const
{
    QUARN_ASSERT(i >= 0 && i < fn, "MathVector::operator [](int i): bad index", "MathVector");
    return fValues[static_cast<std::size_t>(i)];
}

double& MathVector::operator[](int i)
{
    QUARN_ASSERT(i >= 0 && i < fn, "i < fn", "MathVector");
    return fValues[static_cast<std::size_t>(i)];
}

double MathVector::operator*(const MathVector& v) const
{
    QUARN_ASSERT(fn == v.fn, "fn == v.fn", "MathVector");
    long double lSum = 0;
    for (std::size_t i = 0; i < fValues.size(); ++i)
        lSum += static_cast<long double>(fValues[i]) * v.fValues[i];
    return static_cast<double>(lSum);
}

MathVector& MathVector::operator-=(const MathVector& v)
{
    for (int i = 0; i < fn; ++i)
        fValues[static_cast<std::size_t>(i)] -= v[i];
    return *this;
}
