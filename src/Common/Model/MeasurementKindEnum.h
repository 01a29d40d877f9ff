/*
 * Numbers the measurement kinds; the name table in Measurement.cpp follows this order.
 */
#pragma once

enum class MeasurementKindEnum : int {
    Altitude = 0,
    Flow = 1,
    Length = 2,
    Mass = 3,
    Period = 4,
    Pressure = 5,
    Speed = 6,
    Temperature = 7,
    Volume = 8,
};
