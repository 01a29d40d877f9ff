#pragma once

#include "Common/Model/StringVector.h"

#include <string>

class Sink;
class Source;

// The patient's ethnic group, 0..7 (int32). A value read from a file outside
// the list is kept as it is and shows an empty text.
class Ethnicity {
public:
    static constexpr int CAUCASIAN_WHITE = 0;
    static constexpr int BLACK_AFRICAN = 3;

    explicit Ethnicity(int pValue) : fValue(pValue) {}
    Ethnicity(const Ethnicity& pOther) = default;
    explicit Ethnicity(Source& pSource);
    Ethnicity& operator=(const Ethnicity& pOther) = default;

    void write(Sink& pSink) const;
    int Value() const { return fValue; }
    // The eight names in value order, translated when first asked for.
    static const StringVector& names();
    std::string text() const;

private:
    int fValue;
};
