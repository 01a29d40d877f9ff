#pragma once
// Did the bronchodilator improve the test: ratios of the best post trial's
// values to the best pre trial's.

#include "Common/Model/CharString.h"

#include <vector>

class SpiroExpWaveform;

class SpiroBronchResponse {
public:
    enum Class { MARKEDLY_IMPROVED = 0, IMPROVED = 1, NOT_CLEARLY_IMPROVED = 2, NOT_IMPROVED = 3 };

    SpiroBronchResponse(const SpiroExpWaveform& pBefore, const SpiroExpWaveform& pAfter);

    // A criterion whose ratio has no finite value (a pre trial of no volume
    // or no duration) does not count. The FEF25-75 criterion counts only for
    // comparable trials: rT >= 0.9 and 0.96 <= rFVC <= 1.04.
    int diagnosis() const;
    std::vector<CharString> comments() const;
    static std::vector<CharString> diagnoses();

private:
    const SpiroExpWaveform& fBefore;
    const SpiroExpWaveform& fAfter;
};
