#pragma once

#include "Common/Model/Age.h"
#include "Common/Model/DateTime.h"

class DateOfBirth : public DateTime {
public:
    DateOfBirth(const DateTime& pDate);
    DateOfBirth(const DateOfBirth& pOther) = default;
    explicit DateOfBirth(Source& pSource);
    DateOfBirth& operator=(const DateOfBirth& pOther) = default;

    void write(Sink& pSink) const override;

    // The date as shown and printed: the locale's short pattern with a
    // four-digit year.
    std::string dateText() const;

    // Age of the person now.
    Age age() const;
    // Age of the person at pDate.
    Age ageAt(const DateTime& pDate) const;
};
