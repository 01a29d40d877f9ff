#pragma once
// Settings stored with a blood pressure test: the acquisition's number of
// measurements, the graph colours, the default classification model, two
// display flags, and a chain of five extensions (override auto-calibration,
// use default cuff inflation, the pressure method, use default restitution,
// detect MABP on the initial inflation). A reader of a file that ends the
// chain early takes fixed defaults for every later value: 0, 0, 0 ("Tamrel"),
// 1 and 1.

#include "Common/Model/NullStreamer.h"
#include "Common/Model/StreamedLink.h"
#include "Common/Model/StreamerGen.h"
#include "Common/Model/StringVector.h"
#include "Diagnostic/Common/Model/Pen.h"

#include <cstdint>

class Sink;
class Source;

// The pressure estimate a test shows; any other stored value acts as Hybrid.
enum BloodPressureMeasurementMethodEnum : std::int32_t {
    BP_METHOD_TAMREL = 0,
    BP_METHOD_STANDARD = 1,
    BP_METHOD_HYBRID = 2,
    BP_METHOD_MANOMETRIC_EQUIVALENT = 3,
};

class NIBPPreferencesStreamingExtension5 : public StreamedLink<bool, NullStreamer> {
public:
    explicit NIBPPreferencesStreamingExtension5(bool pDetectMABP) : StreamedLink(pDetectMABP) {}
    explicit NIBPPreferencesStreamingExtension5(Source& pSource) : StreamedLink(pSource) {}
    bool detectMABPOnInitialInflation() const { return fValue; }
};

class NIBPPreferencesStreamingExtension4
    : public StreamedLink<bool, StreamerGen<NIBPPreferencesStreamingExtension5>> {
public:
    NIBPPreferencesStreamingExtension4(bool pUseDefaultRestitution, bool pDetectMABP)
        : StreamedLink(pUseDefaultRestitution, NIBPPreferencesStreamingExtension5(pDetectMABP))
    {
    }
    explicit NIBPPreferencesStreamingExtension4(Source& pSource) : StreamedLink(pSource) {}
    bool useDefaultRestitution() const { return fValue; }
};

class NIBPPreferencesStreamingExtension3
    : public StreamedLink<std::int32_t, StreamerGen<NIBPPreferencesStreamingExtension4>> {
public:
    NIBPPreferencesStreamingExtension3(std::int32_t pMethod, bool pUseDefaultRestitution, bool pDetectMABP)
        : StreamedLink(pMethod, NIBPPreferencesStreamingExtension4(pUseDefaultRestitution, pDetectMABP))
    {
    }
    explicit NIBPPreferencesStreamingExtension3(Source& pSource) : StreamedLink(pSource) {}
    std::int32_t method() const { return fValue; }
};
using NIBPPreferencesStreamExtender3 = StreamerGen<NIBPPreferencesStreamingExtension3>;

class NIBPPreferencesStreamingExtension2 : public StreamedLink<bool, NIBPPreferencesStreamExtender3> {
public:
    NIBPPreferencesStreamingExtension2(bool pUseDefaultCuffInflation, std::int32_t pMethod,
                                       bool pUseDefaultRestitution, bool pDetectMABP)
        : StreamedLink(pUseDefaultCuffInflation,
                       NIBPPreferencesStreamingExtension3(pMethod, pUseDefaultRestitution, pDetectMABP))
    {
    }
    explicit NIBPPreferencesStreamingExtension2(Source& pSource) : StreamedLink(pSource) {}
    bool useDefaultCuffInflation() const { return fValue; }
};
using NIBPPreferencesStreamExtender2 = StreamerGen<NIBPPreferencesStreamingExtension2>;

class NIBPPreferencesStreamingExtension1 : public StreamedLink<bool, NIBPPreferencesStreamExtender2> {
public:
    NIBPPreferencesStreamingExtension1(bool pOverrideAutoCalibration, bool pUseDefaultCuffInflation,
                                       std::int32_t pMethod, bool pUseDefaultRestitution, bool pDetectMABP)
        : StreamedLink(pOverrideAutoCalibration,
                       NIBPPreferencesStreamingExtension2(pUseDefaultCuffInflation, pMethod, pUseDefaultRestitution,
                                                          pDetectMABP))
    {
    }
    explicit NIBPPreferencesStreamingExtension1(Source& pSource) : StreamedLink(pSource) {}
    bool overrideAutoCalibration() const { return fValue; }
};
using NIBPPreferencesStreamExtender1 = StreamerGen<NIBPPreferencesStreamingExtension1>;

class BloodPressurePreferences {
public:
    // Three measurements, the standard colours, "WHO", both flags off and
    // the full chain (0, 0, Manometric Equivalent, 1, 1).
    BloodPressurePreferences();
    explicit BloodPressurePreferences(Source& pSource);
    BloodPressurePreferences(const BloodPressurePreferences&) = default;
    BloodPressurePreferences& operator=(const BloodPressurePreferences&) = default;

    void write(Sink& pSink) const;

    std::int32_t numMeasurements() const { return fNumMeasurements; }
    void setNumMeasurements(std::int32_t pCount);
    PenColorEnum systolicColour() const { return fSystolicColour; }
    void setSystolicColour(PenColorEnum p) { fSystolicColour = p; }
    PenColorEnum diastolicColour() const { return fDiastolicColour; }
    void setDiastolicColour(PenColorEnum p) { fDiastolicColour = p; }
    PenColorEnum meanArterialColour() const { return fMeanArterialColour; }
    void setMeanArterialColour(PenColorEnum p) { fMeanArterialColour = p; }
    PenColorEnum pulseColour() const { return fPulseColour; }
    void setPulseColour(PenColorEnum p) { fPulseColour = p; }
    PenColorEnum backgroundColour() const { return fBackgroundColour; }
    void setBackgroundColour(PenColorEnum p) { fBackgroundColour = p; }
    PenColorEnum graphLineColour() const { return fGraphLineColour; }
    void setGraphLineColour(PenColorEnum p) { fGraphLineColour = p; }
    std::int32_t defaultModelIndex() const { return fDefaultModelIndex; }
    void setDefaultModelIndex(std::int32_t p) { fDefaultModelIndex = p; }
    bool showPIPCurves() const { return fShowPIPCurves; }
    void setShowPIPCurves(bool p) { fShowPIPCurves = p; }
    bool showAllPIPs() const { return fShowAllPIPs; }
    void setShowAllPIPs(bool p) { fShowAllPIPs = p; }

    // The extension values; a missing link gives its fixed default.
    bool overrideAutoCalibration() const;
    bool useDefaultCuffInflation() const;
    std::int32_t method() const;
    bool useDefaultRestitution() const;
    bool detectMABPOnInitialInflation() const;
    // Each leaves all five links present.
    void setOverrideAutoCalibration(bool p);
    void setUseDefaultCuffInflation(bool p);
    void setMethod(std::int32_t p);
    void setUseDefaultRestitution(bool p);
    void setDetectMABPOnInitialInflation(bool p);

    // The method the pressures and the plot use: the stored one when it is
    // known, else Hybrid.
    BloodPressureMeasurementMethodEnum effectiveMethod() const;
    static bool isKnownMethod(std::int32_t pMethod) { return pMethod >= 0 && pMethod <= 3; }
    // The item texts of the methods 0 to 3.
    static StringVector methodNames();

    // False (after showing message (4, 22)) when two of the systolic,
    // diastolic, mean arterial, pulse and background colours are equal, or
    // the line colour is the background colour.
    bool isValid() const;

private:
    struct Chain {
        bool overrideAutoCalibration = false;
        bool useDefaultCuffInflation = false;
        std::int32_t method = BP_METHOD_TAMREL;
        bool useDefaultRestitution = true;
        bool detectMABP = true;
    };
    Chain chain() const;
    void setChain(const Chain& pChain);
    // The chain as it stands with one value changed.
    template <class T>
    void setChainValue(T Chain::*pField, T pValue);

    std::int32_t fNumMeasurements = 3;
    PenColorEnum fSystolicColour = clRed;
    PenColorEnum fDiastolicColour = clBlue;
    PenColorEnum fMeanArterialColour = clYellow;
    PenColorEnum fPulseColour = clGreen;
    PenColorEnum fBackgroundColour = clLightGray;
    PenColorEnum fGraphLineColour = clBlack;
    std::int32_t fDefaultModelIndex = 0;
    bool fShowPIPCurves = false;
    bool fShowAllPIPs = false;
    NIBPPreferencesStreamExtender1 fExtender;
};
