/*
 * Formats a double through a number pattern in stages. The pattern is split into sections, the
 * chosen section is tokenized, and its layout counts required and optional digits. The absolute
 * value is then rounded in decimal text to that many fraction digits, and formatSection lays the
 * digits into the tokens. formatFloat handles NaN, infinity and an empty pattern first, then picks
 * the section from the rounded value.
 */
#include "Common/Model/FloatFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace quarn {

namespace {

enum class TokenKind { Literal, Zero, Hash, Point, Comma };

struct Token {
    TokenKind kind;
    std::string text; // literals only
};

// Quote characters stay in the section text for tokenize, and a semicolon inside quotes does not
// split. The result always holds at least one section, e.g. "0.0;(0.0)" gives "0.0" and "(0.0)".
std::vector<std::string> splitSections(const std::string& pPattern)
{
    std::vector<std::string> lSections(1);
    char lQuote = 0;
    for (char c : pPattern) {
        if (lQuote) {
            if (c == lQuote)
                lQuote = 0;
        } else if (c == '"' || c == '\'') {
            lQuote = c;
        } else if (c == ';') {
            lSections.emplace_back();
            continue;
        }
        lSections.back() += c;
    }
    return lSections;
}

// An unterminated quote takes the rest of the section as literal text. Only the first '.' becomes
// the point; later ones are literals. Neighbouring literal pieces merge into one token.
std::vector<Token> tokenize(const std::string& pSection)
{
    std::vector<Token> lTokens;
    bool lPointSeen = false;
    auto literal = [&](std::string pText) {
        if (!lTokens.empty() && lTokens.back().kind == TokenKind::Literal)
            lTokens.back().text += pText;
        else
            lTokens.push_back({TokenKind::Literal, std::move(pText)});
    };
    for (std::size_t i = 0; i < pSection.size(); ++i) {
        const char c = pSection[i];
        if (c == '"' || c == '\'') {
            const std::size_t lEnd = pSection.find(c, i + 1);
            const std::size_t lStop = lEnd == std::string::npos ? pSection.size() : lEnd;
            literal(pSection.substr(i + 1, lStop - i - 1));
            i = lStop;
        } else if (c == '0') {
            lTokens.push_back({TokenKind::Zero, {}});
        } else if (c == '#') {
            lTokens.push_back({TokenKind::Hash, {}});
        } else if (c == '.' && !lPointSeen) {
            lPointSeen = true;
            lTokens.push_back({TokenKind::Point, {}});
        } else if (c == ',') {
            lTokens.push_back({TokenKind::Comma, {}});
        } else {
            literal(std::string(1, c));
        }
    }
    return lTokens;
}

struct Layout {
    int integralPlaces = 0;  // digit placeholders before the point
    int minIntegral = 0;     // from the first "0" before the point on
    int decimals = 0;        // digit placeholders after the point
    int minDecimals = 0;     // up to the last "0" after the point
    bool grouping = false;
};

// Example: "#,##0.0#" has four integral places with the first zero at index 3, so minIntegral is
// 1, grouping is on, decimals is 2 and minDecimals is 1. A comma after the point is dropped
// entirely.
Layout layoutOf(const std::vector<Token>& pTokens)
{
    Layout lLayout;
    bool lAfterPoint = false;
    int lFirstZero = -1;
    for (const Token& lToken : pTokens) {
        const bool lDigit = lToken.kind == TokenKind::Zero || lToken.kind == TokenKind::Hash;
        if (lToken.kind == TokenKind::Point) {
            lAfterPoint = true;
        } else if (lToken.kind == TokenKind::Comma && !lAfterPoint) {
            lLayout.grouping = true;
        } else if (lDigit && !lAfterPoint) {
            if (lToken.kind == TokenKind::Zero && lFirstZero < 0)
                lFirstZero = lLayout.integralPlaces;
            ++lLayout.integralPlaces;
        } else if (lDigit) {
            ++lLayout.decimals;
            if (lToken.kind == TokenKind::Zero)
                lLayout.minDecimals = lLayout.decimals;
        }
    }
    lLayout.minIntegral = lFirstZero < 0 ? 0 : lLayout.integralPlaces - lFirstZero;
    return lLayout;
}

struct Digits {
    std::string integral; // without leading zeros; empty for zero
    std::string fraction; // exactly the requested number of digits
    bool isZero() const { return integral.empty() && fraction.find_first_not_of('0') == std::string::npos; }
};

// pAbs (finite, not negative) rounded half away from zero to pDecimals
// fraction digits, from its 15 significant digits.
Digits roundedDigits(double pAbs, int pDecimals)
{
    // Scientific form with 14 digits after the point yields 15 significant digits. For example,
    // 1.005 becomes 1.00500000000000e+00, giving mantissa "100500000000000" and an integral length
    // of 1.
    char lBuffer[64];
    const auto lResult = std::to_chars(lBuffer, lBuffer + sizeof lBuffer, pAbs, std::chars_format::scientific, 14);
    const std::string lText(lBuffer, lResult.ptr);
    const std::size_t lE = lText.find('e');
    std::string lMantissa = lText.substr(0, 1) + lText.substr(2, lE - 2);
    int lIntegralLength = std::atoi(lText.c_str() + lE + 1) + 1;
    // lKeep counts the mantissa digits that stay. With two decimals, 1.005 keeps 3, so the digit
    // at index 3, a 5, rounds "100" up to "101": integral "1", fraction "01".
    const int lKeep = lIntegralLength + pDecimals;

    Digits lDigits;
    // A negative lKeep means the value lies below half the last shown place (0.0004 with two
    // decimals keeps -1), so the result is all zeros.
    if (lKeep < 0) {
        lDigits.fraction.assign(static_cast<std::size_t>(pDecimals), '0');
        return lDigits;
    }
    if (lKeep < static_cast<int>(lMantissa.size())) {
        const bool lUp = lMantissa[static_cast<std::size_t>(lKeep)] >= '5';
        lMantissa.resize(static_cast<std::size_t>(lKeep));
        // A carry through all nines adds a leading 1 and one more integral digit: 9.995 with two
        // decimals turns "999" into "1000", giving "10" and "00". With lKeep 0, 0.006 becomes "1"
        // and then fraction "01".
        if (lUp) {
            int i = lKeep - 1;
            while (i >= 0 && lMantissa[static_cast<std::size_t>(i)] == '9')
                lMantissa[static_cast<std::size_t>(i--)] = '0';
            if (i >= 0) {
                ++lMantissa[static_cast<std::size_t>(i)];
            } else {
                lMantissa.insert(0, "1");
                ++lIntegralLength;
            }
        }
    } else {
        // Too few mantissa digits, as for large values, are padded with zeros: 1e20 with two
        // decimals needs 23.
        lMantissa.append(static_cast<std::size_t>(lKeep) - lMantissa.size(), '0');
    }
    if (lIntegralLength <= 0) {
        lDigits.fraction = std::string(static_cast<std::size_t>(-lIntegralLength), '0') + lMantissa;
    } else {
        lDigits.integral = lMantissa.substr(0, static_cast<std::size_t>(lIntegralLength));
        lDigits.fraction = lMantissa.substr(static_cast<std::size_t>(lIntegralLength));
    }
    lDigits.integral.erase(0, lDigits.integral.find_first_not_of('0'));
    if (lDigits.integral.find_first_not_of('0') == std::string::npos)
        lDigits.integral.clear();
    return lDigits;
}

std::string grouped(const std::string& pDigits, const std::string& pSeparator)
{
    std::string lText;
    for (std::size_t i = 0; i < pDigits.size(); ++i) {
        if (i > 0 && (pDigits.size() - i) % 3 == 0)
            lText += pSeparator;
        lText += pDigits[i];
    }
    return lText;
}

std::string formatSection(const std::vector<Token>& pTokens, const Digits& pDigits, const Layout& pLayout,
                          const NumberSeparators& pSeparators)
{
    std::string lIntegral = pDigits.integral;
    if (static_cast<int>(lIntegral.size()) < pLayout.minIntegral)
        lIntegral.insert(0, static_cast<std::size_t>(pLayout.minIntegral) - lIntegral.size(), '0');
    if (pLayout.grouping)
        lIntegral = grouped(lIntegral, pSeparators.thousands);
    std::string lFraction = pDigits.fraction;
    while (static_cast<int>(lFraction.size()) > pLayout.minDecimals && lFraction.back() == '0')
        lFraction.pop_back();

    std::string lText;
    bool lIntegralShown = false;
    bool lAfterPoint = false;
    for (const Token& lToken : pTokens) {
        switch (lToken.kind) {
        case TokenKind::Literal: lText += lToken.text; break;
        case TokenKind::Comma: break;
        case TokenKind::Zero:
        case TokenKind::Hash:
            // Every integral digit shows at the first placeholder.
            if (!lAfterPoint && !lIntegralShown) {
                lText += lIntegral;
                lIntegralShown = true;
            }
            break;
        case TokenKind::Point:
            lAfterPoint = true;
            if (!lIntegralShown) {
                lText += lIntegral;
                lIntegralShown = true;
            }
            // When the trimmed fraction is empty the decimal separator is left out too, so 3 with
            // "#.##" shows "3".
            if (!lFraction.empty())
                lText += pSeparators.decimal + lFraction;
            break;
        }
    }
    return lText;
}

// Used for an empty pattern: 15 significant digits in fixed or exponent form as printf's %g
// chooses, with the '.' swapped for the decimal separator.
std::string generalFormat(double pValue, const NumberSeparators& pSeparators)
{
    char lBuffer[64];
    const auto lResult = std::to_chars(lBuffer, lBuffer + sizeof lBuffer, pValue, std::chars_format::general, 15);
    std::string lText(lBuffer, lResult.ptr);
    const std::size_t lPoint = lText.find('.');
    if (lPoint != std::string::npos)
        lText.replace(lPoint, 1, pSeparators.decimal);
    return lText;
}

} // namespace

std::string formatFloat(const std::string& pPattern, double pValue, const NumberSeparators& pSeparators)
{
    if (std::isnan(pValue))
        return "NAN";
    if (std::isinf(pValue))
        return pValue < 0 ? "-INF" : "INF";

    const std::vector<std::string> lSections = splitSections(pPattern);
    if (lSections[0].empty() && (lSections.size() < 2 || lSections[1].empty()))
        return generalFormat(pValue, pSeparators);

    std::vector<Token> lTokens = tokenize(lSections[0]);
    Layout lLayout = layoutOf(lTokens);
    Digits lDigits = roundedDigits(std::fabs(pValue), lLayout.decimals);
    bool lMinus = false;
    // Zero is judged after rounding with the first section's decimals. So -0.004 with
    // "0.00;(0.00);-" counts as zero and shows "-"; without a third section it shows "0.00",
    // unsigned.
    if (lDigits.isZero()) {
        if (lSections.size() >= 3 && !lSections[2].empty()) {
            lTokens = tokenize(lSections[2]);
            lLayout = layoutOf(lTokens);
            lDigits = roundedDigits(0.0, lLayout.decimals);
        }
    } else if (pValue < 0) {
        // The negative section is rounded again with its own number of decimals and shows the
        // absolute value with no sign added.
        if (lSections.size() >= 2 && !lSections[1].empty()) {
            lTokens = tokenize(lSections[1]);
            lLayout = layoutOf(lTokens);
            lDigits = roundedDigits(std::fabs(pValue), lLayout.decimals);
        } else {
            lMinus = true;
        }
    }
    const std::string lText = formatSection(lTokens, lDigits, lLayout, pSeparators);
    return lMinus ? "-" + lText : lText;
}

} // namespace quarn
