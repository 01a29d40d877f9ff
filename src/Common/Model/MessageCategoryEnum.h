#pragma once
// The first half of every message key; stored in one byte.

#include <cstdint>

enum MessageCategoryEnum : std::uint8_t {
    MSG_SPIROMETRY = 1,
    MSG_ECG = 2,
    MSG_BODY_COMPOSITION = 3,
    MSG_BLOOD_PRESSURE = 4,
    MSG_ERROR_H = 5,
    MSG_TYMPANOMETRY = 6,
    MSG_GENERAL = 7,
    MSG_AUDIOMETRY = 8,
    MSG_OXIMETRY = 9,
    MSG_BODY_TEMPERATURE = 10,
    MSG_PATIENT_MONITORING = 11,
    MSG_PATIENT = 12,
    MSG_BUTTON_CAPTION = 13,
    MSG_BUTTON_HINT = 14,
    MSG_PATIENT_MEASUREMENTS = 15,
    MSG_USER = 16,
    MSG_APPLICATION = 17,
    MSG_IMPORT_EXPORT = 18
};
