#pragma once
// Byte fixtures written as hex text: bytesOf("03 00 00 00 61") and back.

#include <cstdint>
#include <string>
#include <vector>

namespace quarn {

// Pairs of hex digits; blanks, commas and line breaks between them are ignored.
std::vector<std::uint8_t> bytesOf(const std::string& pHex);
// "03 00 00 00 61" (upper case, one blank between bytes).
std::string hexOf(const std::vector<std::uint8_t>& pBytes);

} // namespace quarn
