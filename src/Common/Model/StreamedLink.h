#pragma once
// A record of an extension chain that carries one field: the field (a bool
// as one byte, a whole number as four), then the link to the next record
// (a StreamerGen, or a NullStreamer at the end of the chain).

#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"

#include <cstdint>
#include <type_traits>

template <class T, class Link>
class StreamedLink {
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t>, "a bool or an int32 field");

public:
    explicit StreamedLink(Source& pSource) : fValue(read(pSource)), fNext(pSource) {}

    void write(Sink& pSink) const
    {
        if constexpr (std::is_same_v<T, bool>)
            pSink.writeBool(fValue);
        else
            pSink.writeInt(fValue);
        fNext.write(pSink);
    }

    const Link& next() const { return fNext; }

protected:
    // Ends the chain here.
    explicit StreamedLink(T pValue) : fValue(pValue) {}
    // Carries the chain on with pNext.
    template <class Next>
    StreamedLink(T pValue, const Next& pNext) : fValue(pValue)
    {
        fNext.set(pNext);
    }

    T fValue;

private:
    static T read(Source& pSource)
    {
        if constexpr (std::is_same_v<T, bool>)
            return pSource.readBool();
        else
            return pSource.readInt();
    }

    Link fNext;
};
