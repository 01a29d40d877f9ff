/*
 * Defines the two norms tables as function-local statics built on the first call, so the returned
 * references stay valid afterwards and every caller shares one copy.
 */
#include "Diagnostic/BodyComposition/View/BodyCompositionNorms.h"

namespace quarn::bodycomp {

const NormsTable& bodyFatNorms()
{
    // Each row holds exactly one cell per heading; normsPanel indexes cells by the heading count.
    static const NormsTable lTable{
        "Body Fat Norms based on the percentage of body mass which is fat",
        {"Classification", "Women", "Men"},
        {{"Essential Fat", "13 - 14", "3 - 5"},
         {"Athletes", "12 - 22", "5 - 13"},
         {"Acceptable", "16 - 25", "12 - 18"},
         {"Potential Risk", "26 - 31", "19 - 24"},
         {"High Risk", "32 and higher", "25 and higher"}}};
    return lTable;
}

const NormsTable& diseaseRiskNorms()
{
    // Four headings, so normsPanel puts the first two in the top heading row and groups the last
    // two.
    static const NormsTable lTable{
        "Disease risk norms for body mass index (BMI) and waist-to-hip ratio",
        {"Disease risk", "BMI", "Women", "Men"},
        {{"Very Low", "22 - 24.99", "< 0.80", "< 0.85"},
         {"Low", "25 - 29.99", "0.80 - 0.84", "0.85 - 0.89"},
         {"Moderate", "30 - 34.99", "0.85 - 0.95", "0.90 - 0.99"},
         {"High", "35 - 39.99", "0.96 - 1.05", "1.00 - 1.10"},
         {"Very High", "40+", "> 1.05", "> 1.10"}}};
    return lTable;
}

} // namespace quarn::bodycomp
