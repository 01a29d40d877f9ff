/*
 * Keeps the single registered DateTimeBridge in a static pointer. The constructor sets it after
 * asserting that none exists, and the destructor clears it only when it points at this object.
 * Each static operation asserts that a bridge is registered and forwards its arguments unchanged
 * to the matching virtual do-method, so every clock, calendar and formatting result comes from the
 * host's implementation.
 */
#include "Common/Model/DateTimeBridge.h"

#include "Common/Model/Assertion.h"

DateTimeBridge* DateTimeBridge::fInstance = nullptr;

DateTimeBridge::DateTimeBridge()
{
    QUARN_ASSERT(fInstance == nullptr, "fInstance == NULL", "DateTimeBridge");
    fInstance = this;
}

DateTimeBridge::~DateTimeBridge()
{
    if (fInstance == this)
        fInstance = nullptr;
}

DateTime DateTimeBridge::now()
{
    QUARN_ASSERT(fInstance, "fInstance", "DateTimeBridge");
    return fInstance->doNow();
}

DateTime DateTimeBridge::difference(const DateTime& pLater, const DateTime& pEarlier)
{
    QUARN_ASSERT(fInstance, "fInstance", "DateTimeBridge");
    return fInstance->doDifference(pLater, pEarlier);
}

std::string DateTimeBridge::format(const DateTime& pDate, const std::string& pPattern)
{
    QUARN_ASSERT(fInstance, "fInstance", "DateTimeBridge");
    return fInstance->doFormat(pDate, pPattern);
}

std::string DateTimeBridge::longDateFormat()
{
    QUARN_ASSERT(fInstance, "fInstance", "DateTimeBridge");
    return fInstance->doLongDateFormat();
}

DateTime DateTimeBridge::fromSerial(double pSerial)
{
    QUARN_ASSERT(fInstance, "fInstance", "DateTimeBridge");
    return fInstance->doFromSerial(pSerial);
}

double DateTimeBridge::toSerial(const DateTime& pDate)
{
    QUARN_ASSERT(fInstance, "fInstance", "DateTimeBridge");
    return fInstance->doToSerial(pDate);
}

double DateTimeBridge::milliseconds()
{
    QUARN_ASSERT(fInstance, "fInstance", "DateTimeBridge");
    return fInstance->doMilliseconds();
}
