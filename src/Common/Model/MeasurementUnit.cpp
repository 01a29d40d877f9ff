/*
 * Builds units, compares them field by field, and computes the character width of their largest
 * value.
 */
#include "Common/Model/MeasurementUnit.h"

MeasurementUnit::MeasurementUnit(const std::string& pName, const double& pFactor, int pMaxIntegralValue,
                                 int pMaxFractionalValue, short pDecimalPlaces)
    : fName(pName), fFactor(pFactor), fMaxIntegralValue(pMaxIntegralValue), fMaxFractionalValue(pMaxFractionalValue),
      fDecimalPlaces(pDecimalPlaces)
{
}

bool MeasurementUnit::operator==(const MeasurementUnit& pOther) const
{
    // Every field must match, so two units with the same name but different limits differ.
    return this == &pOther ||
           (fName == pOther.fName && fFactor == pOther.fFactor && fMaxIntegralValue == pOther.fMaxIntegralValue &&
            fMaxFractionalValue == pOther.fMaxFractionalValue && fDecimalPlaces == pOther.fDecimalPlaces);
}

int MeasurementUnit::fieldWidth() const
{
    int lDigits = 1;
    // Digits are counted on the absolute maximum in long long, so negating INT_MIN cannot
    // overflow; 999 with 2 decimals gives 3 + 2 + 1 = 6, the width of "999.99".
    for (long long lRest = fMaxIntegralValue < 0 ? -static_cast<long long>(fMaxIntegralValue) : fMaxIntegralValue;
         lRest >= 10; lRest /= 10)
        ++lDigits;
    return lDigits + fDecimalPlaces + 1;
}
