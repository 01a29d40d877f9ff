#pragma once
// The two fixed tables of norms the analysis page and the hard copy show.

#include <QString>

#include <vector>

namespace quarn::bodycomp {

struct NormsTable {
    QString title;
    // The first heading, the heading over the two sexes' columns when the
    // table has a middle column, then the other headings in column order.
    std::vector<QString> headings;
    std::vector<std::vector<QString>> rows;
};

// "Classification", "Women", "Men" under "Percentage Fat".
const NormsTable& bodyFatNorms();
// "Disease risk", "BMI", "Women", "Men" under "Waist-hip-ratio".
const NormsTable& diseaseRiskNorms();

} // namespace quarn::bodycomp
