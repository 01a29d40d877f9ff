#pragma once
// A value that may be absent. Streamed as an int32 flag (1 present, 0
// absent; any non-zero flag read counts as present) followed, when present,
// by the value's own bytes. Once present, a value never becomes absent again.

#include "Common/Model/Assertion.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"

#include <memory>

template <class T>
class OptionalGen {
public:
    // Absent.
    OptionalGen() = default;
    OptionalGen(const T& pValue) : fDefined(true), fValue(std::make_unique<T>(pValue)) {}
    OptionalGen(const OptionalGen& pOther)
        : fDefined(pOther.fDefined), fValue(pOther.fDefined ? std::make_unique<T>(*pOther.fValue) : nullptr)
    {
    }
    explicit OptionalGen(Source& pSource)
    {
        if (pSource.readInt() != 0) {
            fValue = std::make_unique<T>(pSource);
            fDefined = true;
        }
    }

    virtual void write(Sink& pSink) const
    {
        pSink.writeInt(fDefined ? 1 : 0);
        if (fDefined)
            fValue->write(pSink);
    }

    virtual ~OptionalGen() = default;

    bool isDefined() const { return fDefined; }

    T& Value()
    {
        QUARN_ASSERT(fDefined, "fDefined", "OptionalGen");
        return *fValue;
    }
    const T& Value() const
    {
        QUARN_ASSERT(fDefined, "fDefined", "OptionalGen");
        return *fValue;
    }

    // Makes an absent value present (running valueSet) or replaces a present one.
    void set(const T& pValue)
    {
        if (!fDefined) {
            fValue = std::make_unique<T>(pValue);
            fDefined = true;
            valueSet(*fValue);
        } else if (fValue.get() != &pValue) {
            *fValue = pValue;
        }
    }

    // An absent source never clears the receiver.
    OptionalGen& operator=(const OptionalGen& pOther)
    {
        if (this != &pOther && pOther.fDefined)
            set(*pOther.fValue);
        return *this;
    }

protected:
    // Runs when set turns an absent value into a present one.
    virtual void valueSet(const T&) {}

private:
    bool fDefined = false;
    std::unique_ptr<T> fValue;
};
