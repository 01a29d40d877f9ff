/*
 * Streams the three readings in member order (relative humidity, temperature, pressure), and
 * reading and writing must keep that order.
 */
#include "Common/Model/Humidity.h"

#include "Common/Model/Sink.h"

Humidity::Humidity(Source& pSource) : fRelativeHumidity(pSource), fTemperature(pSource), fPressure(pSource) {}

void Humidity::write(Sink& pSink) const
{
    fRelativeHumidity.write(pSink);
    fTemperature.write(pSink);
    fPressure.write(pSink);
}
