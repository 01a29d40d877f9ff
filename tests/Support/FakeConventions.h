#pragma once

#include "Common/Model/Conventions.h"

#include <string>

namespace quarn {

// Locale conventions a test sets: metric by default, short dates as dd/mm/yyyy.
class FakeConventions : public Conventions {
public:
    explicit FakeConventions(bool pImperial = false, std::string pShortDateFormat = "dd/mm/yyyy")
        : fImperial(pImperial), fShortDateFormat(std::move(pShortDateFormat)) {}

    bool doUsesImperialUnits() override { return fImperial; }
    std::string doShortDateFormat() override { return fShortDateFormat; }

    void setImperial(bool pImperial) { fImperial = pImperial; }
    void setShortDateFormat(const std::string& pFormat) { fShortDateFormat = pFormat; }

private:
    bool fImperial;
    std::string fShortDateFormat;
};

} // namespace quarn
