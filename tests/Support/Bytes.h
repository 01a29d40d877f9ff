#pragma once
// Byte fixtures written as hex text: bytesOf("03 00 00 00 61") and back.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace quarn {

// Pairs of hex digits; blanks, commas and line breaks between them are ignored.
std::vector<std::uint8_t> bytesOf(const std::string& pHex);
// "03 00 00 00 61" (upper case, one blank between bytes).
std::string hexOf(const std::vector<std::uint8_t>& pBytes);
// A file fixture of named hex pieces in order, those named in pReplaced
// replaced by their hex there.
std::vector<std::uint8_t> bytesOfPieces(const std::vector<std::pair<std::string, std::string>>& pPieces,
                                        const std::map<std::string, std::string>& pReplaced);

} // namespace quarn
