/*
 * Treats a DateTime as a birth date. It is stored as the plain DateTime record, ages are built by
 * Age from this date, and its text uses the birth pattern with a four-digit year.
 */
#include "Common/Model/DateOfBirth.h"

#include "Common/Model/Conventions.h"
#include "Common/Model/DateTimeBridge.h"

DateOfBirth::DateOfBirth(const DateTime& pDate) : DateTime(pDate) {}

DateOfBirth::DateOfBirth(Source& pSource) : DateTime(pSource) {}

void DateOfBirth::write(Sink& pSink) const { DateTime::write(pSink); }

Age DateOfBirth::age() const { return Age(*this); }

Age DateOfBirth::ageAt(const DateTime& pDate) const { return Age(pDate, *this); }

std::string DateOfBirth::dateText() const { return DateTimeBridge::format(*this, Conventions::birthDateFormat()); }
