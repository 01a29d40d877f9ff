#pragma once
// The test type at the head of every test file; one signed byte, so a file
// may carry values outside the list.

#include <cstdint>

enum DiagnosticTestsEnum : std::int8_t {
    DT_ECG = 0,
    DT_SPIROMETRY = 1,
    DT_BODY_COMPOSITION = 2,
    DT_BLOOD_PRESSURE = 3,
    DT_BODY_MEASUREMENTS = 4,
    DT_STRESS_ECG = 5
};
