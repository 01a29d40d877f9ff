/*
 * SpiroPreferences keeps pen colours, graph scales and line widths as plain fields with getters
 * and setters, and streams them through its Source constructor and write(). The two extension
 * classes form a chain of StreamedLink values. Extension 1 holds the restitution flag and may be
 * followed by extension 2, which holds the capture method and ends the chain with NullStreamer.
 * fExtension wraps the head of the chain in a StreamerGen, so an absent chain is a valid state
 * that the accessors turn into defaults.
 */
#pragma once
// Display and printing settings stored with a spirometry test, with the
// extension chain: "Use Default Restitution" (extension 1) and the capture
// method (extension 2). A reader of a file without a link takes the defaults:
// the recorded restitution is used and the capture method is 0.

#include "Common/Model/CharString.h"
#include "Common/Model/Flow.h"
#include "Common/Model/NullStreamer.h"
#include "Common/Model/Percentage.h"
#include "Common/Model/StreamedLink.h"
#include "Common/Model/StreamerGen.h"
#include "Common/Model/StringVector.h"
#include "Common/Model/Volume.h"
#include "Diagnostic/Common/Model/Pen.h"

#include <cstdint>

// The last link of the chain: an int32 capture method with NullStreamer as its tail, so nothing
// can follow it.
class SpiroPreferencesStreamingExtension2 : public StreamedLink<std::int32_t, NullStreamer> {
public:
    explicit SpiroPreferencesStreamingExtension2(std::int32_t pCaptureMethod) : StreamedLink(pCaptureMethod) {}
    explicit SpiroPreferencesStreamingExtension2(Source& pSource) : StreamedLink(pSource) {}
    std::int32_t captureMethod() const { return fValue; }
};

// The first link: a bool, plus an optional next link of extension 2.
class SpiroPreferencesStreamingExtension1
    : public StreamedLink<bool, StreamerGen<SpiroPreferencesStreamingExtension2>> {
public:
    // This value constructor always attaches extension 2, so a chain built in code carries both
    // links.
    SpiroPreferencesStreamingExtension1(bool pUseDefaultRestitution, std::int32_t pCaptureMethod)
        : StreamedLink(pUseDefaultRestitution, SpiroPreferencesStreamingExtension2(pCaptureMethod))
    {
    }
    // A chain read from a stream may come without extension 2; captureMethod() then falls back to
    // 0.
    explicit SpiroPreferencesStreamingExtension1(Source& pSource) : StreamedLink(pSource) {}
    bool useDefaultRestitution() const { return fValue; }
};

class SpiroPreferences {
public:
    // The defaults; the model name comes from the registered model factory.
    SpiroPreferences();
    explicit SpiroPreferences(Source& pSource);
    SpiroPreferences(const SpiroPreferences&) = default;
    SpiroPreferences& operator=(const SpiroPreferences&) = default;

    void write(Sink& pSink) const;

    PenColorEnum preBronchColour() const { return fPreBronchColour; }
    void setPreBronchColour(PenColorEnum p) { fPreBronchColour = p; }
    PenColorEnum postBronchColour() const { return fPostBronchColour; }
    void setPostBronchColour(PenColorEnum p) { fPostBronchColour = p; }
    PenColorEnum referenceModelColour() const { return fReferenceModelColour; }
    void setReferenceModelColour(PenColorEnum p) { fReferenceModelColour = p; }
    const CharString& referenceModelName() const { return fReferenceModelName; }
    void setReferenceModelName(const CharString& p) { fReferenceModelName = p; }
    PenColorEnum captureGraphColour() const { return fCaptureGraphColour; }
    void setCaptureGraphColour(PenColorEnum p) { fCaptureGraphColour = p; }
    PenColorEnum graphBackgroundColour() const { return fGraphBackgroundColour; }
    void setGraphBackgroundColour(PenColorEnum p) { fGraphBackgroundColour = p; }
    PenColorEnum fvcColour() const { return fFvcColour; }
    void setFvcColour(PenColorEnum p) { fFvcColour = p; }
    PenColorEnum fivcColour() const { return fFivcColour; }
    void setFivcColour(PenColorEnum p) { fFivcColour = p; }
    PenColorEnum fev1Colour() const { return fFev1Colour; }
    void setFev1Colour(PenColorEnum p) { fFev1Colour = p; }
    PenColorEnum pefrColour() const { return fPefrColour; }
    void setPefrColour(PenColorEnum p) { fPefrColour = p; }
    PenColorEnum pifrColour() const { return fPifrColour; }
    void setPifrColour(PenColorEnum p) { fPifrColour = p; }
    PenColorEnum fef25Colour() const { return fFef25Colour; }
    void setFef25Colour(PenColorEnum p) { fFef25Colour = p; }
    PenColorEnum fef50Colour() const { return fFef50Colour; }
    void setFef50Colour(PenColorEnum p) { fFef50Colour = p; }
    PenColorEnum fef75Colour() const { return fFef75Colour; }
    void setFef75Colour(PenColorEnum p) { fFef75Colour = p; }
    PenColorEnum fif50Colour() const { return fFif50Colour; }
    void setFif50Colour(PenColorEnum p) { fFif50Colour = p; }
    PenColorEnum calibrationInspColour() const { return fCalibrationInspColour; }
    void setCalibrationInspColour(PenColorEnum p) { fCalibrationInspColour = p; }
    PenColorEnum calibrationExpColour() const { return fCalibrationExpColour; }
    void setCalibrationExpColour(PenColorEnum p) { fCalibrationExpColour = p; }
    PenColorEnum calibrationBackgroundColour() const { return fCalibrationBackgroundColour; }
    void setCalibrationBackgroundColour(PenColorEnum p) { fCalibrationBackgroundColour = p; }
    const Volume& maxVolume() const { return fMaxVolume; }
    void setMaxVolume(const Volume& p) { fMaxVolume = p; }
    const Volume& volumeOffset() const { return fVolumeOffset; }
    void setVolumeOffset(const Volume& p) { fVolumeOffset = p; }
    const Flow& maxFlow() const { return fMaxFlow; }
    void setMaxFlow(const Flow& p) { fMaxFlow = p; }
    const Flow& minFlow() const { return fMinFlow; }
    void setMinFlow(const Flow& p) { fMinFlow = p; }
    const Percentage& pefPosition() const { return fPefPosition; }
    void setPefPosition(const Percentage& p) { fPefPosition = p; }
    std::uint32_t graphLineWidth() const { return fGraphLineWidth; }
    void setGraphLineWidth(std::uint32_t p) { fGraphLineWidth = p; }
    std::uint32_t gridLineWidth() const { return fGridLineWidth; }
    void setGridLineWidth(std::uint32_t p) { fGridLineWidth = p; }
    PenColorEnum gridColour() const { return fGridColour; }
    void setGridColour(PenColorEnum p) { fGridColour = p; }
    bool showBTPSInHardCopy() const { return fShowBTPSInHardCopy; }
    void setShowBTPSInHardCopy(bool p) { fShowBTPSInHardCopy = p; }

    // True without extension 1.
    bool useDefaultRestitution() const;
    // 0 without extension 1 or 2.
    std::int32_t captureMethod() const;
    // Both setters leave both extensions present.
    void setUseDefaultRestitution(bool pUse);
    void setCaptureMethod(std::int32_t pMethod);
    // False only for preferences read from a stream that has no extension 1; the default
    // constructor and both setters always make it true.
    bool hasExtension() const { return fExtension.hasValue(); }

    // False (after showing message (1, 21)) when the pre- and
    // post-bronchodilator colours are the same.
    bool isValid() const;

    static StringVector captureMethodNames();

private:
    // The default pre and post colours differ, so default preferences pass isValid().
    PenColorEnum fPreBronchColour = clBlue;
    PenColorEnum fPostBronchColour = clRed;
    PenColorEnum fReferenceModelColour = clBlack;
    // Has no initialiser here; the default constructor fills it from the factory, and the reading
    // constructor fills it from the stream.
    CharString fReferenceModelName;
    PenColorEnum fCaptureGraphColour = clBlack;
    PenColorEnum fGraphBackgroundColour = clLightGray;
    PenColorEnum fFvcColour = clNavy;
    PenColorEnum fFivcColour = clAqua;
    PenColorEnum fFev1Colour = clLime;
    PenColorEnum fPefrColour = clBlue;
    PenColorEnum fPifrColour = clRed;
    PenColorEnum fFef25Colour = clYellow;
    PenColorEnum fFef50Colour = clPurple;
    PenColorEnum fFef75Colour = clMaroon;
    PenColorEnum fFif50Colour = clGreen;
    PenColorEnum fCalibrationInspColour = clRed;
    PenColorEnum fCalibrationExpColour = clBlue;
    PenColorEnum fCalibrationBackgroundColour = clLightGray;
    Volume fMaxVolume{8.0, 0};
    Volume fVolumeOffset{6.0, 0};
    Flow fMaxFlow{13.0, 0};
    Flow fMinFlow{-9.0, 0};
    Percentage fPefPosition{12.0f};
    std::uint32_t fGraphLineWidth = 1;
    std::uint32_t fGridLineWidth = 0;
    PenColorEnum fGridColour = clBlack;
    bool fShowBTPSInHardCopy = true;
    // Declared last, so it is read last, after the hard-copy flag, which matches where write()
    // puts it.
    StreamerGen<SpiroPreferencesStreamingExtension1> fExtension;
};
