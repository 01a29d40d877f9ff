#pragma once
// The link at the end of every streamed record: one byte 0 without an
// extension, or one byte 1 followed by the extension record X (which ends
// with a link of its own). Any non-zero byte read counts as 1.

#include "Common/Model/Assertion.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"

#include <memory>

template <class X>
class StreamerGen {
public:
    StreamerGen() = default;
    explicit StreamerGen(Source& pSource)
    {
        if (pSource.readByte() != 0)
            fValue = std::make_unique<X>(pSource);
    }
    StreamerGen(const StreamerGen& pOther) : fValue(pOther.fValue ? std::make_unique<X>(*pOther.fValue) : nullptr) {}
    StreamerGen& operator=(const StreamerGen& pOther)
    {
        if (this != &pOther)
            fValue = pOther.fValue ? std::make_unique<X>(*pOther.fValue) : nullptr;
        return *this;
    }
    ~StreamerGen() = default;

    void write(Sink& pSink) const
    {
        pSink.writeByte(fValue ? 1 : 0);
        if (fValue)
            fValue->write(pSink);
    }

    bool hasValue() const { return fValue != nullptr; }
    X& value()
    {
        QUARN_ASSERT(hasValue(), "hasValue()", "StreamerGen");
        return *fValue;
    }
    const X& value() const
    {
        QUARN_ASSERT(hasValue(), "hasValue()", "StreamerGen");
        return *fValue;
    }
    void set(const X& pValue) { fValue = std::make_unique<X>(pValue); }

private:
    std::unique_ptr<X> fValue;
};
