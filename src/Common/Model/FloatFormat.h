#pragma once
// Numbers as the program shows them, from a float pattern such as "0.00",
// "###.#", "#,##0.##" or "$,0.00;($,0.00)":
// - up to three sections split by ";": values of 0 and above, negative
//   values (shown without their sign) and zero; a missing or empty section
//   falls back to the first, which puts "-" in front of a negative value;
// - "0" is a digit always shown, "#" a digit shown only when significant;
// - the first "." is the decimal point, a "," before it groups the integral
//   digits by three;
// - text in single or double quotes and any other character is shown as it is.
// The value is rounded half away from zero to the pattern's fraction digits,
// taking it at 15 significant digits as it is shown elsewhere (1.005 -> 1.01).
// A value that rounds to zero shows no sign.

#include <string>

namespace quarn {

struct NumberSeparators {
    std::string decimal = ".";
    std::string thousands = ",";
};

std::string formatFloat(const std::string& pPattern, double pValue, const NumberSeparators& pSeparators = {});

} // namespace quarn
