#pragma once
// The print settings of an ECG test: which sections the report holds, the
// 12-lead page's format and layout, the rhythm leads and the three printed
// graphs' appearance. The layout is not stored: reading rebuilds it from
// the output format.

#include "Common/Model/NullStreamer.h"
#include "Diagnostic/ECG/Model/ECGChannels.h"
#include "Diagnostic/ECG/Model/ECGGraphPreferences.h"
#include "Diagnostic/ECG/Model/ECGPrintLayout.h"

#include <array>
#include <cstdint>

class Sink;
class Source;

enum ECGOutputFormatEnum : std::int32_t {
    ECG_FORMAT_PORTRAIT = 0,      // "Portrait"
    ECG_FORMAT_LANDSCAPE_4X3 = 1, // "Landscape (4x3)"
    ECG_FORMAT_LANDSCAPE_3X4 = 2, // "Landscape (3x4)"
    ECG_FORMAT_LANDSCAPE_6X2 = 3, // "Landscape (6x2)"
};

class ECGHardCopyPreferences {
public:
    ECGHardCopyPreferences();
    // An output format outside the list is kept as read (and written back);
    // the layout is then that of the default format.
    explicit ECGHardCopyPreferences(Source& pSource);
    ECGHardCopyPreferences(const ECGHardCopyPreferences& pOther) = default;
    ECGHardCopyPreferences& operator=(const ECGHardCopyPreferences& pOther) = default;
    ~ECGHardCopyPreferences() = default;

    void write(Sink& pSink) const;

    static ECGPrintLayout standardLayout(ECGOutputFormatEnum pFormat);
    static bool isStandardFormat(std::int32_t pFormat) { return pFormat >= 0 && pFormat <= 3; }

    // Graphs 0 (12-lead channels), 1 (rhythm strip of the 12-lead page) and 2 (detail rhythm).
    const ECGGraphPreferences& graphPreferences(int pGraph) const;
    ECGGraphPreferences& graphPreferences(int pGraph);
    void setGraphPreferences(int pGraph, const ECGGraphPreferences& pPreferences);

    // The stored format only; the layout changes through setPrintLayout.
    ECGOutputFormatEnum outputFormat() const { return fOutputFormat; }
    void setOutputFormat(ECGOutputFormatEnum pFormat) { fOutputFormat = pFormat; }
    ECGPrintLayout printLayout() const { return fPrintLayout; }
    void setPrintLayout(const ECGPrintLayout& pLayout) { fPrintLayout = pLayout; }

    bool printSummaryRhythm() const { return fPrintSummaryRhythm; }
    void setPrintSummaryRhythm(bool pOn) { fPrintSummaryRhythm = pOn; }
    bool printDetailRhythm() const { return fPrintDetailRhythm; }
    void setPrintDetailRhythm(bool pOn) { fPrintDetailRhythm = pOn; }
    bool print12Lead() const { return fPrint12Lead; }
    void setPrint12Lead(bool pOn) { fPrint12Lead = pOn; }
    ECGOutChannelEnum summaryRhythmChannel() const { return fSummaryRhythmChannel; }
    void setSummaryRhythmChannel(ECGOutChannelEnum pChannel) { fSummaryRhythmChannel = pChannel; }
    ECGOutChannelEnum detailRhythmChannel() const { return fDetailRhythmChannel; }
    void setDetailRhythmChannel(ECGOutChannelEnum pChannel) { fDetailRhythmChannel = pChannel; }

private:
    ECGOutputFormatEnum fOutputFormat = ECG_FORMAT_LANDSCAPE_3X4;
    bool fPrintSummaryRhythm = true;
    bool fPrintDetailRhythm = false;
    bool fPrint12Lead = true;
    ECGPrintLayout fPrintLayout;
    ECGOutChannelEnum fSummaryRhythmChannel = ECG_V1;
    ECGOutChannelEnum fDetailRhythmChannel = ECG_V1;
    std::array<ECGGraphPreferences, 3> fGraphs;
    NullStreamer fExtension;
};
