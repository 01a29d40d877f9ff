#pragma once

#include "Common/Model/StringVector.h"

#include <string>

class Sink;
class Source;

// 0 male, 1 female (int32). A value read from a file outside the list is
// kept as it is and shows an empty text.
class Gender {
public:
    static constexpr int MALE = 0;
    static constexpr int FEMALE = 1;

    explicit Gender(int pValue) : fValue(pValue) {}
    Gender(const Gender& pOther) = default;
    explicit Gender(Source& pSource);
    Gender& operator=(const Gender& pOther) = default;

    void write(Sink& pSink) const;
    int Value() const { return fValue; }
    // "Male", "Female", translated when first asked for.
    static const StringVector& names();
    std::string text() const;

private:
    int fValue;
};
