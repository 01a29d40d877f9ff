/*
 * Groups one ambient reading of relative humidity, temperature and pressure, built from the three
 * values or read from a Source, with an accessor for each part.
 */
#pragma once

#include "Common/Model/Percentage.h"
#include "Common/Model/Pressure.h"
#include "Common/Model/Temperature.h"

// Ambient conditions: relative humidity, temperature, pressure (28 bytes).
class Humidity {
public:
    Humidity(const Percentage& pRelativeHumidity, const Temperature& pTemperature, const Pressure& pPressure)
        : fRelativeHumidity(pRelativeHumidity), fTemperature(pTemperature), fPressure(pPressure) {}
    Humidity(const Humidity& pOther) = default;
    explicit Humidity(Source& pSource);
    Humidity& operator=(const Humidity& pOther) = default;

    void write(Sink& pSink) const;
    const Percentage& relativeHumidity() const { return fRelativeHumidity; }
    const Temperature& temperature() const { return fTemperature; }
    const Pressure& pressure() const { return fPressure; }
    // A relative humidity of 0 or below, a 0% reading included, counts as unknown; temperature and
    // pressure are not checked.
    bool isKnown() const { return fRelativeHumidity.value() > 0; }

private:
    // The Source constructor reads in this declaration order, so reordering these members changes
    // the stream layout.
    Percentage fRelativeHumidity;
    Temperature fTemperature;
    Pressure fPressure;
};
