#pragma once
// The model's own owned text: a NUL-terminated byte string on the heap, or no
// buffer at all. Both forms of the empty text behave alike everywhere.

#include <cstdint>
#include <string>

class Sink;
class Source;

class CharString {
public:
    CharString() = default;
    // Copy of the text padded on the right with blanks up to pMinWidth.
    CharString(const char* pText, int pMinWidth = -1);
    // The copy constructor (pMinWidth -1) and the padded copy.
    CharString(const CharString& pOther, int pMinWidth = -1);
    CharString(CharString&& pOther) noexcept;
    CharString(const std::string& pText);
    // Decimal text in a field of pWidth: alignment 0 left with blanks,
    // 1 right with zeros, anything else right with blanks.
    CharString(int pValue, int pWidth, int pAlignment);
    // pPrecision digits after the point (1..15), fixed or scientific.
    CharString(double pValue, int pPrecision, bool pScientific, int pWidth, int pAlignment);
    explicit CharString(Source& pSource);
    ~CharString();

    CharString& operator=(const CharString& pOther);
    CharString& operator=(CharString&& pOther) noexcept;

    const char* data() const;
    const char* c_str() const { return data(); }
    bool isEmpty() const;
    int len() const;

    bool operator==(const CharString& pOther) const;
    bool operator==(const char* pText) const;

    CharString operator+(const CharString& pOther) const;
    CharString operator+(const char* pText) const;
    CharString& operator+=(const CharString& pOther) { return append(pOther); }
    CharString& operator+=(const char* pText) { return append(pText); }
    CharString& append(const CharString& pOther);
    CharString& append(const char* pText);

    void write(Sink& pSink) const;
    std::string toString() const;
    // Without the blanks that pad a field on the right.
    std::string toTrimmedRightString() const;

    CharString& replaceChar(char pFrom, char pTo);
    // Replaces the first pMaxCount non-overlapping occurrences from the left
    // (-1: all of them); 0 or below -1 replaces nothing.
    CharString& replace(const CharString& pPattern, const CharString& pWith, std::int16_t pMaxCount);

private:
    // Gives a text without storage an empty buffer.
    void makeEmptyBuffer();
    void assign(const char* pText, std::size_t pLength);

    char* _internals = nullptr;
};
