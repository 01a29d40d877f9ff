/*
 * Turns the calendar difference between two dates into an age: years and months are read back as
 * signed values, then joined into translated text or taken as whole years.
 */
#include "Common/Model/Age.h"

#include "Common/Model/DateTimeBridge.h"
#include "Common/Model/LocalizationBridge.h"

Age::Age(const DateTime& pBirth) : Age(DateTimeBridge::now(), pBirth) {}

Age::Age(const DateTime& pReference, const DateTime& pBirth)
    : fDifference(DateTimeBridge::difference(pReference, pBirth))
{
}

// The difference keeps signed parts in its unsigned 16-bit fields.
int Age::years() const { return static_cast<short>(fDifference.year()); }

// Reads the month the same way as years() does, so a stored 65535 comes back as -1.
int Age::months() const { return static_cast<short>(fDifference.month()); }

std::string Age::text() const
{
    const int lYears = years();
    const int lMonths = months();
    return std::to_string(lYears) + LocalizationBridge::translate(lYears == 1 ? " year, " : " years, ") +
           std::to_string(lMonths) + LocalizationBridge::translate(lMonths == 1 ? " month" : " months");
}

// Integer division drops the months, so 45 years and 11 months gives 45.0.
double Age::inYears() const { return static_cast<double>(years() + months() / 12); }
