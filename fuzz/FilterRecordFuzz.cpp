// Reads arbitrary bytes as a stored filter: the first byte chooses a record
// read through the transform factory or an upsampler record (which has no
// type code). Whatever is built must run; a record read as sound must write
// back to exactly the bytes it came from.

#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Diagnostic/Common/Model/RealTimeFilter.h"
#include "Diagnostic/Common/Model/TransformFactory.h"
#include "Diagnostic/Common/Model/UpsamplingFilter.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

class BytesSource : public Source {
public:
    BytesSource(const uint8_t* pData, size_t pSize) : fData(pData), fSize(pSize) {}
    bool valid() override { return fValid; }
    void rewind() override { fPosition = 0; }
    void read(void* pBuffer, int pCount) override
    {
        if (!fValid || pCount < 0 || static_cast<size_t>(pCount) > fSize - fPosition) {
            fValid = false;
            return;
        }
        if (pCount > 0)
            std::memcpy(pBuffer, fData + fPosition, static_cast<size_t>(pCount));
        fPosition += static_cast<size_t>(pCount);
    }
    std::uint64_t remaining() const override { return fSize - fPosition; }
    void invalidate() override { fValid = false; }
    size_t position() const { return fPosition; }

private:
    const uint8_t* fData;
    size_t fSize;
    size_t fPosition = 0;
    bool fValid = true;
};

class BytesSink : public Sink {
public:
    bool valid() override { return true; }
    void write(const void* pBuffer, int pCount) override
    {
        const auto* lBytes = static_cast<const uint8_t*>(pBuffer);
        fBytes.insert(fBytes.end(), lBytes, lBytes + pCount);
    }
    std::vector<uint8_t> fBytes;
};

class Factory : public TransformFactory {
public:
    RealTimeFilter* createRealTimeFilterP() override { return nullptr; }
    RealTimeFilter* createBaseliningFilterP() override { return nullptr; }
    RealTimeFilter* createPowerNoiseRemovalFilterP() override { return nullptr; }
    RealTimeFilter* createResamplingFilterP() override { return nullptr; }
    RealTimeFilter* createAuxilliaryFiltersP() override { return nullptr; }
    LeastSquaresStrategy* createLeastSquaresStrategyP() override { return nullptr; }
    Transform* createRestitutionStrategyP(const Frequency&, const Frequency&, DiagnosticTestsEnum) override
    {
        return nullptr;
    }
};

template <class Filter>
void checkRoundTrip(const Filter& pFilter, const uint8_t* pData, size_t pSize)
{
    BytesSink lSink;
    pFilter.write(lSink);
    if (lSink.fBytes.size() != pSize || std::memcmp(lSink.fBytes.data(), pData, pSize) != 0)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    static Factory sFactory;
    const uint8_t* lRecord = data + 1;
    BytesSource lSource(lRecord, size - 1);
    if (data[0] % 2 == 0) {
        std::unique_ptr<Transform> lTransform(TransformFactory::createTransformFrom(lSource));
        auto* lFilter = dynamic_cast<RealTimeFilter*>(lTransform.get());
        if (lFilter == nullptr)
            return 0;
        for (int i = 0; i < 64; ++i)
            lFilter->applied(Sample(i % 7 - 3.0));
        if (lSource.valid())
            checkRoundTrip(*lFilter, lRecord, lSource.position());
    } else {
        UpsamplingFilter lFilter(lSource);
        for (int i = 0; i < 64; ++i)
            lFilter.applied(Sample(i % 5 - 2.0));
        if (lSource.valid())
            checkRoundTrip(lFilter, lRecord, lSource.position());
    }
    return 0;
}
