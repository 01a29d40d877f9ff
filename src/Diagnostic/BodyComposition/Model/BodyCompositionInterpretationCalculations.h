#pragma once
// Classifies a computed body composition into a weight class and a fat
// class and chooses the advice texts. An advice code names a weight class in
// its low four bits, a fat class in the next four and a condition above
// them (0: any condition).

#include <cstddef>
#include <string>

class BodyCompositionCalculations;

class BodyCompositionInterpretationCalculations {
public:
    static constexpr int UNDERWEIGHT = 1;
    static constexpr int NORMAL_WEIGHT = 2;
    static constexpr int OVERWEIGHT = 4;
    static constexpr int UNDERFAT = 16;
    static constexpr int NORMAL_FAT_LOWER = 32;
    static constexpr int NORMAL_FAT_UPPER = 64;
    static constexpr int OVERFAT = 128;
    static constexpr int MIDPOINT_BELOW_IDEAL = 256;
    static constexpr int MIDPOINT_NOT_BELOW_IDEAL = 512;

    // Needs a successful compute of the calculations; the age is theirs.
    explicit BodyCompositionInterpretationCalculations(const BodyCompositionCalculations& pCalculations);

    int weightClass() const { return fWeightClass; }
    int fatClass() const { return fFatClass; }
    int condition() const { return fCondition; }

    std::string weightClassText() const;
    std::string fatClassText() const;
    std::string weightAdviceText() const;
    std::string compositionAdviceText() const;

    bool matches(int pCode) const;
    // In list order, stopping at the first match.
    bool matchesAny(const int* pCodes, int pCount) const;

private:
    template <std::size_t N>
    bool matchesAny(const int (&pCodes)[N]) const { return matchesAny(pCodes, static_cast<int>(N)); }

    int fWeightClass = 0;
    int fFatClass = 0;
    int fCondition = 0;
};
