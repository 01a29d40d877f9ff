#pragma once
// Converts flows measured at the spirometer's ambient conditions to body
// conditions (37 degrees, ambient pressure, saturated): one factor per
// direction, computed from the temperatures, the pressure, a conversion type
// per direction and, for type 4, the ambient relative humidity.

#include "Common/Model/Humidity.h"
#include "Common/Model/Pressure.h"
#include "Common/Model/StreamerGen.h"
#include "Common/Model/Temperature.h"

#include <cstdint>
#include <string>

class Sink;
class Source;

// The ambient humidity, the one extension of a conversion. It closes the
// chain itself: no link byte follows it.
class SpiroBTPSStreamingExtension1 {
public:
    explicit SpiroBTPSStreamingExtension1(const Humidity& pHumidity) : fHumidity(pHumidity) {}
    explicit SpiroBTPSStreamingExtension1(Source& pSource) : fHumidity(pSource) {}
    void write(Sink& pSink) const { fHumidity.write(pSink); }
    const Humidity& humidity() const { return fHumidity; }

private:
    Humidity fHumidity;
};

class SpiroBTPSConversion {
public:
    enum ConversionType : std::int32_t { NONE = 0, DRY = 1, SATURATED = 2, SEMI_SATURATED = 3, AMBIENT_HUMIDITY = 4 };

    // 20 and 0 degrees, 760 mm/Hg, both types 0: both factors 1.
    SpiroBTPSConversion();
    // Types a direction does not know, type 4 without the humidity, or
    // conditions that give no finite factor make the source invalid (a
    // damaged file); the factors are then 1.
    explicit SpiroBTPSConversion(Source& pSource);
    // Type 4 in either direction needs the humidity.
    SpiroBTPSConversion(const Temperature& pInspiratory, const Temperature& pExpiratory, const Pressure& pBarometric,
                        std::int32_t pInspiratoryType, std::int32_t pExpiratoryType,
                        const Humidity* pHumidity = nullptr);
    SpiroBTPSConversion(const SpiroBTPSConversion&) = default;
    SpiroBTPSConversion& operator=(const SpiroBTPSConversion&) = default;

    void write(Sink& pSink) const;

    double convertInspiratory(double pFlow) const { return pFlow * fInspiratoryFactor; }
    double convertExpiratory(double pFlow) const { return pFlow * fExpiratoryFactor; }
    double inspiratoryFactor() const { return fInspiratoryFactor; }
    double expiratoryFactor() const { return fExpiratoryFactor; }
    // False when a type-4 direction has no known humidity: its factor is
    // then only the marker unknownFactor and converts nothing.
    bool hasKnownFactors() const { return fInspiratoryFactor != unknownFactor && fExpiratoryFactor != unknownFactor; }

    std::int32_t inspiratoryConversion() const { return fInspiratoryConversion; }
    std::int32_t expiratoryConversion() const { return fExpiratoryConversion; }
    const Temperature& inspiratoryTemperature() const { return fInspiratoryTemperature; }
    const Temperature& expiratoryTemperature() const { return fExpiratoryTemperature; }
    const Pressure& barometricPressure() const { return fBarometricPressure; }
    bool hasHumidity() const { return fExtendedStreaming.hasValue(); }

    std::string inspiratoryConversionText() const;
    std::string expiratoryConversionText() const;
    std::string pressureText() const;
    std::string humidityText() const;

    static constexpr double unknownFactor = 1.7976931348623157e308;
    // Whether a file may carry these types (and this humidity extension).
    static bool supportedTypes(std::int32_t pInspiratory, std::int32_t pExpiratory, bool pHasHumidity);

    // The factors of the formulas, T in Celsius and P in mm/Hg.
    static double waterVapourPressure(double pCelsius);
    static double dryFactor(double pCelsius, double pMmHg);
    static double saturatedFactor(double pCelsius, double pMmHg);

private:
    void initConversionFactors();
    double factor(std::int32_t pType, const Temperature& pTemperature) const;

    Temperature fInspiratoryTemperature;
    Temperature fExpiratoryTemperature;
    Pressure fBarometricPressure;
    double fInspiratoryFactor = 1.0;
    double fExpiratoryFactor = 1.0;
    std::int32_t fExpiratoryConversion = NONE;
    std::int32_t fInspiratoryConversion = NONE;
    StreamerGen<SpiroBTPSStreamingExtension1> fExtendedStreaming;
};
