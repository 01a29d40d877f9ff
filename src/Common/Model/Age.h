#pragma once

#include "Common/Model/DateTime.h"

#include <string>

// Whole years, months and days between a birth date and a reference date.
class Age {
public:
    // Age now.
    explicit Age(const DateTime& pBirth);
    Age(const DateTime& pReference, const DateTime& pBirth);
    Age(const Age& pOther) = default;
    Age& operator=(const Age& pOther) = default;
    virtual ~Age() = default;

    // Negative when the birth date lies after the reference date.
    int years() const;
    int months() const;
    // "45 years, 1 month"; the words translated each time.
    std::string text() const;
    // Whole years only: the months never add a fraction.
    double inYears() const;

private:
    DateTime fDifference;
};
