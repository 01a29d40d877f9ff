/*
 * A string that either owns a heap buffer or has no buffer at all. Every reader goes through
 * data(), which gives "" when there is no buffer, so an empty string and an unallocated one look
 * the same. newBuffer builds the buffers and pads them with spaces to a minimum width. Each change
 * that grows the text allocates a new buffer before freeing the old one. Numbers are formatted
 * through a classic-locale stream.
 */
#include "Common/Model/CharString.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"

#include <cstring>
#include <locale>
#include <sstream>
#include <utility>

namespace {

std::size_t lengthOf(const char* pText) { return pText ? std::strlen(pText) : 0; }

char* newBuffer(const char* pText, std::size_t pLength, std::size_t pWidth)
{
    // The width is only a minimum: text longer than it is never cut.
    const std::size_t lSize = pLength > pWidth ? pLength : pWidth;
    char* lBuffer = new char[lSize + 1];
    if (pLength > 0)
        std::memcpy(lBuffer, pText, pLength);
    // Pads with spaces, so "ab" at width 4 becomes "ab  ".
    std::memset(lBuffer + pLength, ' ', lSize - pLength);
    lBuffer[lSize] = '\0';
    return lBuffer;
}

// Numbers never follow the user's locale.
void prepareField(std::ostringstream& pStream, int pWidth, int pAlignment)
{
    pStream.imbue(std::locale::classic());
    pStream.setf(pAlignment == 0 ? std::ios::left : std::ios::right, std::ios::adjustfield);
    pStream.fill(pAlignment == 1 ? '0' : ' ');
    pStream.width(pWidth);
}

} // namespace

CharString::CharString(const char* pText, int pMinWidth)
{
    const std::size_t lLength = lengthOf(pText);
    // Empty text with no width keeps no buffer at all.
    if (lLength == 0 && pMinWidth < 1)
        return;
    _internals = newBuffer(pText, lLength, pMinWidth > 0 ? static_cast<std::size_t>(pMinWidth) : 0);
}

CharString::CharString(const CharString& pOther, int pMinWidth)
{
    _internals = newBuffer(pOther.data(), static_cast<std::size_t>(pOther.len()),
                           pMinWidth > 0 ? static_cast<std::size_t>(pMinWidth) : 0);
}

// The source is left with no buffer, which reads as empty.
CharString::CharString(CharString&& pOther) noexcept : _internals(std::exchange(pOther._internals, nullptr)) {}

CharString::CharString(const std::string& pText) : CharString(pText.c_str(), -1) {}

// Alignment 0 pads on the right with spaces, 1 pads on the left with zeros, and any other value
// pads on the left with spaces: 42 at width 5 gives "42   ", "00042" or "   42".
CharString::CharString(int pValue, int pWidth, int pAlignment)
{
    std::ostringstream lStream;
    prepareField(lStream, pWidth, pAlignment);
    lStream << pValue;
    const std::string lText = lStream.str();
    assign(lText.c_str(), lText.size());
}

CharString::CharString(double pValue, int pPrecision, bool pScientific, int pWidth, int pAlignment)
{
    // A precision outside 1..15 goes to the assertion handler instead of returning.
    QUARN_ASSERT(pPrecision > 0 && (pPrecision <= 15), "precision > 0 && (precision <= 15)", "CharString");
    std::ostringstream lStream;
    prepareField(lStream, pWidth, pAlignment);
    lStream.precision(pPrecision);
    lStream.setf(pScientific ? std::ios::scientific : std::ios::fixed, std::ios::floatfield);
    // 3.14159 with precision 2, fixed notation, width 7 and alignment 2 gives "   3.14".
    lStream << pValue;
    const std::string lText = lStream.str();
    assign(lText.c_str(), lText.size());
}

CharString::CharString(Source& pSource) : CharString(pSource.readString()) {}

CharString::~CharString() { delete[] _internals; }

CharString& CharString::operator=(const CharString& pOther)
{
    if (this == &pOther)
        return *this;
    // An empty source frees this buffer instead of copying into it.
    if (pOther.isEmpty()) {
        delete[] _internals;
        _internals = nullptr;
        return *this;
    }
    const std::size_t lLength = static_cast<std::size_t>(pOther.len());
    // A buffer whose text already has the same length is overwritten in place; otherwise a new
    // buffer of exactly that size replaces it.
    if (_internals && std::strlen(_internals) == lLength) {
        std::memcpy(_internals, pOther._internals, lLength);
        return *this;
    }
    assign(pOther._internals, lLength);
    return *this;
}

CharString& CharString::operator=(CharString&& pOther) noexcept
{
    if (this != &pOther) {
        delete[] _internals;
        _internals = std::exchange(pOther._internals, nullptr);
    }
    return *this;
}

const char* CharString::data() const { return _internals ? _internals : ""; }

bool CharString::isEmpty() const { return !_internals || _internals[0] == '\0'; }

int CharString::len() const { return static_cast<int>(lengthOf(_internals)); }

bool CharString::operator==(const CharString& pOther) const
{
    return std::strcmp(data(), pOther.data()) == 0;
}

bool CharString::operator==(const char* pText) const { return std::strcmp(data(), pText ? pText : "") == 0; }

CharString CharString::operator+(const CharString& pOther) const
{
    CharString lResult(*this);
    lResult.append(pOther);
    return lResult;
}

CharString CharString::operator+(const char* pText) const
{
    CharString lResult(*this);
    lResult.append(pText);
    return lResult;
}

CharString& CharString::append(const CharString& pOther)
{
    // Appending an empty string leaves the text unchanged but makes sure a buffer is allocated.
    if (pOther.isEmpty()) {
        makeEmptyBuffer();
        return *this;
    }
    return append(pOther.data());
}

CharString& CharString::append(const char* pText)
{
    const std::size_t lAdded = lengthOf(pText);
    if (lAdded == 0)
        return *this;
    const std::size_t lOld = static_cast<std::size_t>(len());
    // A fresh buffer sized for both texts plus the terminator; copying lAdded + 1 bytes brings
    // pText's terminator along.
    char* lBuffer = new char[lOld + lAdded + 1];
    std::memcpy(lBuffer, data(), lOld);
    std::memcpy(lBuffer + lOld, pText, lAdded + 1);
    delete[] _internals;
    _internals = lBuffer;
    return *this;
}

void CharString::write(Sink& pSink) const { pSink.writeString(toString(), true); }

std::string CharString::toString() const { return std::string(data()); }

std::string CharString::toTrimmedRightString() const
{
    std::string lText = toString();
    // find_last_not_of gives npos for all spaces, and npos + 1 wraps to 0, so "   " becomes empty
    // while "ab  " becomes "ab".
    lText.erase(lText.find_last_not_of(' ') + 1);
    return lText;
}

CharString& CharString::replaceChar(char pFrom, char pTo)
{
    // A null buffer gets an empty one so the loop has something to walk.
    makeEmptyBuffer();
    for (char* p = _internals; *p; ++p)
        if (*p == pFrom)
            *p = pTo;
    return *this;
}

CharString& CharString::replace(const CharString& pPattern, const CharString& pWith, std::int16_t pMaxCount)
{
    makeEmptyBuffer();
    // A max count of -1 means no limit; 0 or any value below -1 leaves the text as it is.
    if (isEmpty() || pPattern.isEmpty() || pMaxCount == 0 || pMaxCount < -1)
        return *this;
    const std::string lText = toString();
    const std::string lPattern = pPattern.toString();
    const std::string lWith = pWith.toString();
    std::string lResult;
    std::size_t lFrom = 0;
    int lReplaced = 0;
    // Each search starts after the last match, so replaced text is never searched again: "a-b-c"
    // with "-" replaced by "+" and a max of 1 gives "a+b-c".
    while (pMaxCount == -1 || lReplaced < pMaxCount) {
        const std::size_t lAt = lText.find(lPattern, lFrom);
        if (lAt == std::string::npos)
            break;
        lResult.append(lText, lFrom, lAt - lFrom);
        lResult += lWith;
        lFrom = lAt + lPattern.size();
        ++lReplaced;
    }
    // With no match, the buffer is left untouched.
    if (lReplaced == 0)
        return *this;
    lResult.append(lText, lFrom, std::string::npos);
    *this = CharString(lResult);
    return *this;
}

void CharString::makeEmptyBuffer()
{
    // A buffer is allocated only when there is none; an existing buffer, even one holding text, is
    // kept.
    if (!_internals)
        _internals = new char[1]{'\0'};
}

void CharString::assign(const char* pText, std::size_t pLength)
{
    char* lBuffer = newBuffer(pText, pLength, 0);
    delete[] _internals;
    _internals = lBuffer;
}
