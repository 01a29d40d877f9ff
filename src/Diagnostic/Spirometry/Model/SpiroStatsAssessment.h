#pragma once
// The table of a spirometry test's results: per quantity the prediction, the
// best trial's value and its percentage of the prediction, then either the
// best post-bronchodilator trial with its percentages or, on request, the
// first five trials. Every cell is ready text; a value that cannot be
// computed (no prediction, a zero divisor, a trial without the fraction of
// its volume) leaves its cell empty.

#include <array>
#include <string>
#include <vector>

class SpiroData;

class SpiroStatsAssessment {
public:
    SpiroStatsAssessment(const SpiroData& pData, bool pShowAllTrials);

    // 9 with inspiratory trials, 7 without.
    int numRows() const;
    std::vector<std::string> columnTitles() const;
    // Rows count from 1.
    std::string rowTitle(int pRow) const;
    std::string rowUnits(int pRow) const;
    std::vector<std::string> rowInfo(int pRow) const;

private:
    enum Quantity { FVC, FIVC, FEV1, FEV1_PERCENT, PEFR, PIFR, FEF25, FEF50, FEF75 };
    Quantity quantityOf(int pRow, const char* pWhat) const;

    // The column of each cell kind; -1 where the layout has none.
    std::array<int, 11> fPositions;
    const SpiroData& fData;
    bool fShowAllTrials;
};
