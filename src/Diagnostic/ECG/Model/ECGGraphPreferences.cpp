/*
 * Streams one ECG graph's appearance and converts the amplitude-scale choice to millimetres per
 * millivolt. The reading constructor and write walk the fields in one fixed order, starting with
 * the Speed base. Enum values are cast from the stored integers without range checks, so an
 * out-of-range value survives a read and write-back unchanged.
 */
#include "Diagnostic/ECG/Model/ECGGraphPreferences.h"

#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"

// E.g. half standard gives 5, so a 1.2 mV deflection draws 6 mm tall; standard, auto-scale and any
// unlisted value all fall to the default 10.
double mmPerMilliVolt(ECGAmplitudeScaleEnum pScale)
{
    switch (pScale) {
    case ECG_SCALE_QUARTER_STANDARD:
        return 2.5;
    case ECG_SCALE_HALF_STANDARD:
        return 5.0;
    case ECG_SCALE_DOUBLE_STANDARD:
        return 20.0;
    default:
        return 10.0;
    }
}

// Paper speed 25; every other field takes its in-class initialiser.
ECGGraphPreferences::ECGGraphPreferences() : Speed(25.0, 0) {}

// fVerticalHalfRange is not a parameter, so it keeps its in-class initialiser.
ECGGraphPreferences::ECGGraphPreferences(const Speed& pPaperSpeed, ECGAmplitudeScaleEnum pAmplitudeScale,
                                         bool pCalibrationPulse, bool pShowMeasured, bool pThreeSecondMarks,
                                         MinorGridTypeEnum pMinorGridType, PenColorEnum pSpareColour,
                                         PenColorEnum pBackgroundColour, PenColorEnum pLineColour,
                                         PenColorEnum pMajorGridColour, PenColorEnum pMinorGridColour,
                                         const Length& pMinorGridLineWidth, const Length& pMajorGridLineWidth,
                                         const Length& pTraceWidth, const Length& pFrameWidth)
    : Speed(pPaperSpeed),
      fAmplitudeScale(pAmplitudeScale),
      fCalibrationPulse(pCalibrationPulse),
      fShowMeasured(pShowMeasured),
      fThreeSecondMarks(pThreeSecondMarks),
      fMinorGridType(pMinorGridType),
      fSpareColour(pSpareColour),
      fBackgroundColour(pBackgroundColour),
      fLineColour(pLineColour),
      fMajorGridColour(pMajorGridColour),
      fMinorGridColour(pMinorGridColour),
      fMinorGridLineWidth(pMinorGridLineWidth),
      fMajorGridLineWidth(pMajorGridLineWidth),
      fTraceWidth(pTraceWidth),
      fFrameWidth(pFrameWidth)
{
}

// Members are initialised in declaration order, and that order is exactly the read order here, so
// reordering the fields in the header would change what is read from the stream.
ECGGraphPreferences::ECGGraphPreferences(Source& pSource)
    : Speed(pSource),
      fAmplitudeScale(static_cast<ECGAmplitudeScaleEnum>(pSource.readInt())),
      fCalibrationPulse(pSource.readBool()),
      fShowMeasured(pSource.readBool()),
      fThreeSecondMarks(pSource.readBool()),
      fMinorGridType(static_cast<MinorGridTypeEnum>(pSource.readInt())),
      fVerticalHalfRange(pSource),
      fSpareColour(readPenColour(pSource)),
      fBackgroundColour(readPenColour(pSource)),
      fLineColour(readPenColour(pSource)),
      fMajorGridColour(readPenColour(pSource)),
      fMinorGridColour(readPenColour(pSource)),
      fMinorGridLineWidth(pSource),
      fMajorGridLineWidth(pSource),
      fTraceWidth(pSource),
      fFrameWidth(pSource),
      fExtension(pSource)
{
}

// Mirrors the reading constructor field for field; colours go out as unsigned ints to match
// readPenColour, and fExtension is written last because it is read last.
void ECGGraphPreferences::write(Sink& pSink) const
{
    Speed::write(pSink);
    pSink.writeInt(fAmplitudeScale);
    pSink.writeBool(fCalibrationPulse);
    pSink.writeBool(fShowMeasured);
    pSink.writeBool(fThreeSecondMarks);
    pSink.writeInt(fMinorGridType);
    fVerticalHalfRange.write(pSink);
    pSink.writeUnsignedInt(fSpareColour);
    pSink.writeUnsignedInt(fBackgroundColour);
    pSink.writeUnsignedInt(fLineColour);
    pSink.writeUnsignedInt(fMajorGridColour);
    pSink.writeUnsignedInt(fMinorGridColour);
    fMinorGridLineWidth.write(pSink);
    fMajorGridLineWidth.write(pSink);
    fTraceWidth.write(pSink);
    fFrameWidth.write(pSink);
    fExtension.write(pSink);
}
