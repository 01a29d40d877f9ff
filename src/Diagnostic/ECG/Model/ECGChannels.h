#pragma once
// The signals of an ECG test: the eleven input channels the device records,
// the twelve leads the viewer derives from them, and the stress periods.
// Every value is stored as an int32 in test files and preferences.

#include "Common/Model/StringVector.h"

#include <cstdint>
#include <string>

enum ECGInChannelEnum : std::int32_t {
    ECG_IN_LEFT_LEG = 0,
    ECG_IN_LEFT_ARM = 1,
    ECG_IN_RIGHT_ARM = 2,
    ECG_IN_CHEST_1 = 3,
    ECG_IN_CHEST_2 = 4,
    ECG_IN_CHEST_3 = 5,
    ECG_IN_CHEST_4 = 6,
    ECG_IN_CHEST_5 = 7,
    ECG_IN_CHEST_6 = 8,
    // The reference pair: channel 10 minus channel 9 is the calibration voltage.
    ECG_IN_REFERENCE_1 = 9,
    ECG_IN_REFERENCE_2 = 10,
};

enum ECGOutChannelEnum : std::int32_t {
    ECG_I = 0,
    ECG_II = 1,
    ECG_III = 2,
    ECG_AVR = 3,
    ECG_AVL = 4,
    ECG_AVF = 5,
    ECG_V1 = 6,
    ECG_V2 = 7,
    ECG_V3 = 8,
    ECG_V4 = 9,
    ECG_V5 = 10,
    ECG_V6 = 11,
};

enum ECGStressPeriod : std::int32_t {
    ECG_STRESS_PERIOD_0 = 0,
    ECG_STRESS_PERIOD_1 = 1,
    ECG_STRESS_PERIOD_2 = 2,
};

namespace quarn {
inline constexpr int ecgInChannelCount = 11;
inline constexpr int ecgOutChannelCount = 12;
inline constexpr int ecgStressPeriodCount = 3;
} // namespace quarn

// The lead's display name, translated once per run; empty outside 0 to 11.
std::string channelName(ECGOutChannelEnum pChannel);
// The twelve names in lead order.
StringVector allChannelNames();

bool isChestLead(ECGInChannelEnum pChannel);
bool isChestLead(ECGOutChannelEnum pChannel);
