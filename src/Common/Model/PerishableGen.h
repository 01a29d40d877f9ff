#pragma once
// An optional value with the date and time it was first set. The stamp is
// always streamed (six int16), even when the value is absent.

#include "Common/Model/DateTime.h"
#include "Common/Model/DateTimeBridge.h"
#include "Common/Model/OptionalGen.h"

template <class T>
class PerishableGen : public OptionalGen<T> {
public:
    PerishableGen(const T& pValue, const DateTime& pStamp) : OptionalGen<T>(pValue), fStamp(pStamp) {}
    PerishableGen(const PerishableGen& pOther) : OptionalGen<T>(pOther), fStamp(pOther.fStamp) {}
    explicit PerishableGen(Source& pSource) : OptionalGen<T>(pSource), fStamp(pSource) {}

    void write(Sink& pSink) const override
    {
        OptionalGen<T>::write(pSink);
        fStamp.write(pSink);
    }

    // Takes the source's value (which must be present) but not its stamp.
    PerishableGen& operator=(const PerishableGen& pOther)
    {
        if (this != &pOther)
            OptionalGen<T>::set(pOther.Value());
        return *this;
    }

    const DateTime& stamp() const { return fStamp; }

protected:
    void valueSet(const T&) override { fStamp = DateTimeBridge::now(); }

private:
    DateTime fStamp;
};
