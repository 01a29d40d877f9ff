#pragma once

#include "Common/Model/NullStreamer.h"

class Sink;
class Source;

// The first extension of the body composition preferences: the
// "Override auto-calibration" flag, then a closing link.
class BodyCompPreferencesStreamingExtension1 {
public:
    explicit BodyCompPreferencesStreamingExtension1(bool pOverrideAutoCalibration = false)
        : fOverrideAutoCalibration(pOverrideAutoCalibration) {}
    // A flag or link byte other than 0 and 1 makes the source invalid.
    explicit BodyCompPreferencesStreamingExtension1(Source& pSource);

    void write(Sink& pSink) const;

    bool overrideAutoCalibration() const { return fOverrideAutoCalibration; }

private:
    bool fOverrideAutoCalibration;
    NullStreamer fExtension;
};
