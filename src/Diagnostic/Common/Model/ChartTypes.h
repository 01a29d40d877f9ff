#pragma once
// Vocabulary of paper-like charts.

#include <cstdint>
#include <string>

// How the minor grid is drawn.
enum MinorGridTypeEnum : std::int32_t {
    mgtNone = 0,          // no minor grid
    mgtIntersections = 1, // a small cross at every minor intersection
    mgtOnAxes = 2,        // small crosses along the major grid lines
    mgtLines = 3,         // full minor grid lines
};

// The translated name of the type; "" for a type without one.
const std::string& minorGridTypeName(MinorGridTypeEnum type);
