#pragma once
// Type codes of the transforms, as Transform::type answers them. They are
// written ahead of a stored transform's fields and listed in a waveform's
// processing info, so the values are part of the file format.

#include <cstdint>

enum TransformType : std::int32_t {
    FIR_FILTER = 2,
    MEDIAN_FILTER = 10,
    REAL_TIME_PIPE = 12,
    RESAMPLING_FILTER = 15,
};

namespace quarn {

// Codes the enumeration above leaves unnamed.
inline constexpr TransformType NO_TRANSFORM_TYPE = TransformType(0);
inline constexpr TransformType PEAK_DETECTION_TYPE = TransformType(14);
inline constexpr TransformType ECG_FIR_OVERSAMPLING_RESTITUTION_TYPE = TransformType(16);
inline constexpr TransformType ECG_LEAST_SQUARES_RESTITUTION_TYPE = TransformType(17);
inline constexpr TransformType ECG_CASCADED_FIR_RESTITUTION_TYPE = TransformType(18);
inline constexpr TransformType ECG_FFT_RESTITUTION_TYPE = TransformType(20);
inline constexpr TransformType SPIROMETRY_LEAST_SQUARES_TYPE = TransformType(21);
inline constexpr TransformType HP_SMOOTHING_TYPE = TransformType(27);

// The four filters that a filter pipe may hold and that the default factory builds.
constexpr bool isRealTimeFilterType(std::int32_t pCode)
{
    return pCode == FIR_FILTER || pCode == MEDIAN_FILTER || pCode == REAL_TIME_PIPE || pCode == RESAMPLING_FILTER;
}

// Of those, the ones that restore a padded raw section, as a record's
// recorded filter restores its raw channels; the median and resampling
// filters refuse one.
constexpr bool restoresPaddedSections(std::int32_t pCode) { return pCode == FIR_FILTER || pCode == REAL_TIME_PIPE; }

} // namespace quarn
