/*
 * Converts between hex fixture text and byte vectors, and builds fixtures from named pieces with
 * some of them swapped out. bytesOfPieces joins the pieces' hex and hands it to bytesOf, so
 * bytesOf's parsing rules and errors apply to the joined text.
 */
#include "Support/Bytes.h"

#include <cctype>
#include <cstdio>
#include <stdexcept>

namespace quarn {

std::vector<std::uint8_t> bytesOf(const std::string& pHex)
{
    std::vector<std::uint8_t> lBytes;
    // -1 means no high nibble is pending; a byte is pushed only on its second digit, e.g. "6" then
    // "1" gives 6*16+1 = 0x61.
    int lHigh = -1;
    for (const char c : pHex) {
        if (c == ' ' || c == ',' || c == '\n' || c == '\t')
            continue;
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            throw std::invalid_argument("not a hex digit in fixture: " + pHex);
        const int lNibble = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(c) - 'A' + 10;
        if (lHigh < 0) {
            lHigh = lNibble;
        } else {
            lBytes.push_back(static_cast<std::uint8_t>(lHigh * 16 + lNibble));
            lHigh = -1;
        }
    }
    if (lHigh >= 0)
        throw std::invalid_argument("odd number of hex digits in fixture: " + pHex);
    return lBytes;
}

std::string hexOf(const std::vector<std::uint8_t>& pBytes)
{
    std::string lText;
    char lPair[4];
    for (const std::uint8_t b : pBytes) {
        std::snprintf(lPair, sizeof lPair, "%02X", b);
        if (!lText.empty())
            lText += ' ';
        lText += lPair;
    }
    return lText;
}

std::vector<std::uint8_t> bytesOfPieces(const std::vector<std::pair<std::string, std::string>>& pPieces,
                                        const std::map<std::string, std::string>& pReplaced)
{
    std::string lHex;
    for (const auto& [lName, lPiece] : pPieces) {
        const auto lReplacement = pReplaced.find(lName);
        // bytesOf skips blanks, so a piece with an odd number of digits pairs with the next piece
        // instead of failing.
        lHex += (lReplacement == pReplaced.end() ? lPiece : lReplacement->second) + " ";
    }
    return bytesOf(lHex);
}

} // namespace quarn
