/*
 * Computes the two BTPS factors that inspiratory and expiratory flows are multiplied by, from the
 * two temperatures, the barometric pressure and a conversion type per direction, and streams and
 * describes them. Every constructor ends in initConversionFactors, so the factors always match the
 * stored conditions. A record read from a Source is checked first with supportedTypes, because
 * factor and initConversionFactors assert on types they cannot handle, and then for finite
 * factors. A failing record is reset to type NONE with both factors 1.
 */
#include "Diagnostic/Spirometry/Model/SpiroBTPSConversion.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"

#include <cmath>

SpiroBTPSConversion::SpiroBTPSConversion()
    : fInspiratoryTemperature(20.0, 0), fExpiratoryTemperature(0.0, 0), fBarometricPressure(760.0, 0)
{
    initConversionFactors();
}

SpiroBTPSConversion::SpiroBTPSConversion(const Temperature& pInspiratory, const Temperature& pExpiratory,
                                         const Pressure& pBarometric, std::int32_t pInspiratoryType,
                                         std::int32_t pExpiratoryType, const Humidity* pHumidity)
    : fInspiratoryTemperature(pInspiratory),
      fExpiratoryTemperature(pExpiratory),
      fBarometricPressure(pBarometric),
      fExpiratoryConversion(pExpiratoryType),
      fInspiratoryConversion(pInspiratoryType)
{
    // Only a non-null humidity creates the extension; hasHumidity then reports it, and factor
    // needs it for AMBIENT_HUMIDITY.
    if (pHumidity)
        fExtendedStreaming.set(SpiroBTPSStreamingExtension1(*pHumidity));
    initConversionFactors();
}

SpiroBTPSConversion::SpiroBTPSConversion(Source& pSource)
    : fInspiratoryTemperature(pSource), fExpiratoryTemperature(pSource), fBarometricPressure(pSource)
{
    // The expiratory type precedes the inspiratory one on the stream, the same order write uses.
    fExpiratoryConversion = pSource.readInt();
    fInspiratoryConversion = pSource.readInt();
    // A non-zero byte announces the humidity extension; zero means none follows.
    if (pSource.readByte() != 0)
        fExtendedStreaming.set(SpiroBTPSStreamingExtension1(pSource));
    // Checked before any factor is computed: an unknown type or AMBIENT_HUMIDITY without humidity
    // would hit the assertions in factor, and an expiratory SEMI_SATURATED would hit the one in
    // initConversionFactors.
    bool lSound = pSource.valid() && supportedTypes(fInspiratoryConversion, fExpiratoryConversion, hasHumidity());
    if (lSound) {
        initConversionFactors();
        // Some conditions give no finite factor: a pressure of 47 mm/Hg or a temperature of -273
        // degrees makes a denominator zero. An unknown humidity still passes here, because
        // unknownFactor is finite.
        lSound = std::isfinite(fInspiratoryFactor) && std::isfinite(fExpiratoryFactor);
    }
    if (!lSound) {
        pSource.invalidate();
        // Harmless values for a record that is about to be discarded.
        fInspiratoryConversion = fExpiratoryConversion = NONE;
        // NONE uses neither temperature nor pressure, so this second computation cannot fail.
        initConversionFactors();
    }
}

bool SpiroBTPSConversion::supportedTypes(std::int32_t pInspiratory, std::int32_t pExpiratory, bool pHasHumidity)
{
    // Each direction accepts 0 to 4, but expiration refuses 3, and type 4 in either direction
    // needs the humidity. Example: (4, 2, false) fails, while (4, 2, true) passes.
    const bool lInspiratory = pInspiratory >= NONE && pInspiratory <= AMBIENT_HUMIDITY;
    const bool lExpiratory = pExpiratory >= NONE && pExpiratory <= AMBIENT_HUMIDITY && pExpiratory != SEMI_SATURATED;
    const bool lHumidity = pHasHumidity || (pInspiratory != AMBIENT_HUMIDITY && pExpiratory != AMBIENT_HUMIDITY);
    return lInspiratory && lExpiratory && lHumidity;
}

void SpiroBTPSConversion::write(Sink& pSink) const
{
    fInspiratoryTemperature.write(pSink);
    fExpiratoryTemperature.write(pSink);
    fBarometricPressure.write(pSink);
    pSink.writeInt(fExpiratoryConversion);
    pSink.writeInt(fInspiratoryConversion);
    // The humidity ends the chain: no closing byte after it.
    pSink.writeByte(hasHumidity() ? 1 : 0);
    if (hasHumidity())
        fExtendedStreaming.value().write(pSink);
}

double SpiroBTPSConversion::waterVapourPressure(double pCelsius)
{
    // At 37 degrees the exponent is 0, so the result is 47.07; below 37 the exponent is negative
    // and the result is smaller.
    return 47.07 * std::pow(10.0, 6.36 * (pCelsius - 37.0) / (pCelsius + 232.0));
}

double SpiroBTPSConversion::dryFactor(double pCelsius, double pMmHg)
{
    // Example at 20 degrees and 760 mm/Hg: 310/293 * 760/713, about 1.058 * 1.066, which gives
    // roughly 1.128.
    return 310.0 / (pCelsius + 273.0) * pMmHg / (pMmHg - 47.0);
}

double SpiroBTPSConversion::saturatedFactor(double pCelsius, double pMmHg)
{
    // Like dryFactor, but the water vapour pressure at that temperature is subtracted from the
    // pressure. At 37 degrees and 760 mm/Hg this gives 712.93/713, just under 1.
    return 310.0 / (pCelsius + 273.0) * (pMmHg - waterVapourPressure(pCelsius)) / (pMmHg - 47.0);
}

double SpiroBTPSConversion::factor(std::int32_t pType, const Temperature& pTemperature) const
{
    const double lT = pTemperature.convertToCelsius();
    const double lP = fBarometricPressure.convertToMmHg();
    switch (pType) {
    case NONE:
        return 1.0;
    case DRY:
        return dryFactor(lT, lP);
    case SATURATED:
        return saturatedFactor(lT, lP);
    case SEMI_SATURATED:
        // The mean of the dry and saturated factors; supportedTypes allows it only for
        // inspiration.
        return 0.5 * dryFactor(lT, lP) + 0.5 * saturatedFactor(lT, lP);
    case AMBIENT_HUMIDITY: {
        QUARN_ASSERT(hasHumidity(), "_extendedStreaming.hasValue()", "SpiroBTPSConversion");
        const Humidity& lHumidity = fExtendedStreaming.value().humidity();
        // An unknown humidity yields the marker unknownFactor instead of a factor, which
        // hasKnownFactors then reports.
        if (!lHumidity.isKnown())
            return unknownFactor;
        // Saturated air at 100 %, dry air at 0 %.
        const double lH = lHumidity.relativeHumidity().fraction();
        // Linear between the two factors: at 50 % humidity the result lies halfway between
        // saturatedFactor and dryFactor.
        return lH * saturatedFactor(lT, lP) + (1.0 - lH) * dryFactor(lT, lP);
    }
    default:
        QUARN_ASSERT(false, "SpiroBTPSConversion::initConversionFactors(): unknown conversion type",
                     "SpiroBTPSConversion");
        return 1.0;
    }
}

void SpiroBTPSConversion::initConversionFactors()
{
    QUARN_ASSERT(fExpiratoryConversion != SEMI_SATURATED,
                 "SpiroBTPSConversion::initConversionFactors(): unexpected conversion type", "SpiroBTPSConversion");
    fInspiratoryFactor = factor(fInspiratoryConversion, fInspiratoryTemperature);
    fExpiratoryFactor = factor(fExpiratoryConversion, fExpiratoryTemperature);
}

namespace {

const char* typeText(std::int32_t pType)
{
    switch (pType) {
    case SpiroBTPSConversion::DRY:
        // Each text ends with a space so that the temperature text can be appended directly.
        return "Dry ";
    case SpiroBTPSConversion::SATURATED:
        return "Saturated ";
    case SpiroBTPSConversion::SEMI_SATURATED:
        return "Semi-Saturated ";
    case SpiroBTPSConversion::AMBIENT_HUMIDITY:
        return "Ambient Humidity ";
    default:
        QUARN_ASSERT(false, "SpiroBTPSConversion::initConversionFactors(): unknown conversion type",
                     "SpiroBTPSConversion");
        return "";
    }
}

} // namespace

std::string SpiroBTPSConversion::inspiratoryConversionText() const
{
    if (fInspiratoryConversion == NONE)
        return "None";
    return typeText(fInspiratoryConversion) + fInspiratoryTemperature.textWithUnit();
}

std::string SpiroBTPSConversion::expiratoryConversionText() const
{
    if (fExpiratoryConversion == NONE)
        return "None";
    return typeText(fExpiratoryConversion) + fExpiratoryTemperature.textWithUnit();
}

std::string SpiroBTPSConversion::pressureText() const
{
    // With no conversion in either direction the pressure plays no part, so it shows as empty
    // text.
    if (fInspiratoryConversion == NONE && fExpiratoryConversion == NONE)
        return "";
    return fBarometricPressure.textWithUnit();
}

std::string SpiroBTPSConversion::humidityText() const
{
    if (fInspiratoryConversion == NONE && fExpiratoryConversion == NONE)
        return "";
    if (!hasHumidity() || !fExtendedStreaming.value().humidity().isKnown())
        return "unknown";
    const double lPercent = fExtendedStreaming.value().humidity().relativeHumidity().value();
    // Rounds half up to a whole percent: 49.5 becomes 50 and 49.4 becomes 49.
    return std::to_string(static_cast<long long>(std::floor(lPercent + 0.5))) + "%";
}
