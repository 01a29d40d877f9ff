#pragma once
// How one kind of ECG graph looks: paper speed (the Speed base), amplitude
// scale, marks, grid, colours and line widths. Values read from a file are
// kept as read, so Save As writes them back; users of an out-of-range value
// take the default where they use it.

#include "Common/Model/Length.h"
#include "Common/Model/NullStreamer.h"
#include "Common/Model/Speed.h"
#include "Diagnostic/Common/Model/ChartTypes.h"
#include "Diagnostic/Common/Model/Pen.h"

#include <cstdint>

class Sink;
class Source;

enum ECGAmplitudeScaleEnum : std::int32_t {
    ECG_SCALE_STANDARD = 0,         // "Standard (10mm/mV)"
    ECG_SCALE_QUARTER_STANDARD = 1, // "Quarter standard (2.5mm/mV)"
    ECG_SCALE_HALF_STANDARD = 2,    // "Half standard (5mm/mV)"
    ECG_SCALE_DOUBLE_STANDARD = 3,  // "Double standard (20mm/mV)"
    ECG_SCALE_AUTO = 4,             // "Auto-scale"
};

// Millimetres of paper per millivolt; 10 for standard, auto-scale and any
// value outside the list.
double mmPerMilliVolt(ECGAmplitudeScaleEnum pScale);

class ECGGraphPreferences : public Speed {
public:
    ECGGraphPreferences();
    // Field order; the vertical half range is always 20 mm.
    ECGGraphPreferences(const Speed& pPaperSpeed, ECGAmplitudeScaleEnum pAmplitudeScale, bool pCalibrationPulse,
                        bool pShowMeasured, bool pThreeSecondMarks, MinorGridTypeEnum pMinorGridType,
                        PenColorEnum pSpareColour, PenColorEnum pBackgroundColour, PenColorEnum pLineColour,
                        PenColorEnum pMajorGridColour, PenColorEnum pMinorGridColour, const Length& pMinorGridLineWidth,
                        const Length& pMajorGridLineWidth, const Length& pTraceWidth, const Length& pFrameWidth);
    explicit ECGGraphPreferences(Source& pSource);
    ECGGraphPreferences(const ECGGraphPreferences& pOther) = default;
    ECGGraphPreferences& operator=(const ECGGraphPreferences& pOther) = default;

    void write(Sink& pSink) const override;

    Speed paperSpeed() const { return Speed(*this); }
    void setPaperSpeed(const Speed& pSpeed) { Speed::operator=(pSpeed); }
    ECGAmplitudeScaleEnum amplitudeScale() const { return fAmplitudeScale; }
    void setAmplitudeScale(ECGAmplitudeScaleEnum pScale) { fAmplitudeScale = pScale; }
    bool calibrationPulse() const { return fCalibrationPulse; }
    void setCalibrationPulse(bool pOn) { fCalibrationPulse = pOn; }
    bool showMeasured() const { return fShowMeasured; }
    void setShowMeasured(bool pOn) { fShowMeasured = pOn; }
    bool threeSecondMarks() const { return fThreeSecondMarks; }
    void setThreeSecondMarks(bool pOn) { fThreeSecondMarks = pOn; }
    MinorGridTypeEnum minorGridType() const { return fMinorGridType; }
    void setMinorGridType(MinorGridTypeEnum pType) { fMinorGridType = pType; }
    Length verticalHalfRange() const { return fVerticalHalfRange; }
    PenColorEnum backgroundColour() const { return fBackgroundColour; }
    void setBackgroundColour(PenColorEnum pColour) { fBackgroundColour = pColour; }
    PenColorEnum lineColour() const { return fLineColour; }
    void setLineColour(PenColorEnum pColour) { fLineColour = pColour; }
    PenColorEnum majorGridColour() const { return fMajorGridColour; }
    void setMajorGridColour(PenColorEnum pColour) { fMajorGridColour = pColour; }
    PenColorEnum minorGridColour() const { return fMinorGridColour; }
    void setMinorGridColour(PenColorEnum pColour) { fMinorGridColour = pColour; }
    Length minorGridLineWidth() const { return fMinorGridLineWidth; }
    void setMinorGridLineWidth(const Length& pWidth) { fMinorGridLineWidth = pWidth; }
    Length majorGridLineWidth() const { return fMajorGridLineWidth; }
    void setMajorGridLineWidth(const Length& pWidth) { fMajorGridLineWidth = pWidth; }
    Length traceWidth() const { return fTraceWidth; }
    void setTraceWidth(const Length& pWidth) { fTraceWidth = pWidth; }
    Length frameWidth() const { return fFrameWidth; }
    void setFrameWidth(const Length& pWidth) { fFrameWidth = pWidth; }

private:
    ECGAmplitudeScaleEnum fAmplitudeScale = ECG_SCALE_STANDARD;
    bool fCalibrationPulse = false;
    bool fShowMeasured = false;
    bool fThreeSecondMarks = false;
    MinorGridTypeEnum fMinorGridType = mgtNone;
    Length fVerticalHalfRange{20.0, 2};
    // Carried and streamed; no view reads it.
    PenColorEnum fSpareColour = clBlack;
    PenColorEnum fBackgroundColour = clLightGray;
    PenColorEnum fLineColour = clBlack;
    PenColorEnum fMajorGridColour = clGray;
    PenColorEnum fMinorGridColour = clLightGray;
    Length fMinorGridLineWidth;
    Length fMajorGridLineWidth;
    Length fTraceWidth;
    Length fFrameWidth;
    NullStreamer fExtension;
};
