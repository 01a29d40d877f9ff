#pragma once
// The kind of a waveform record, the first int32 of the record.

enum WaveformEnum {
    RAW_SINGLE_CHANNEL = 0,
    PROCESSED_SINGLE_CHANNEL = 2
};
