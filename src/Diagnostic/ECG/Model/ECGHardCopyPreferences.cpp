/*
 * Builds the default print settings, streams them, and maps each standard output format to a
 * 12-lead page layout. The layout is never written: reading rebuilds it from the stored format,
 * falling back to the 3x4 landscape layout for any value isStandardFormat rejects. The three graph
 * settings stream in index order after the scalar fields, and callers reach them by index 0 to 2
 * through asserting accessors.
 */
#include "Diagnostic/ECG/Model/ECGHardCopyPreferences.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"

#include <initializer_list>

namespace {

// Shared print look: standard scale, calibration pulse on, measured values off, line minor grid
// and every colour black; only the three-second marks vary between the graphs.
ECGGraphPreferences printGraph(bool pThreeSecondMarks)
{
    return ECGGraphPreferences(Speed(25.0, 0), ECG_SCALE_STANDARD, true, false, pThreeSecondMarks, mgtLines, clBlack,
                               clBlack, clBlack, clBlack, clBlack, Length(0.05, 2), Length(0.15, 2), Length(0.2, 2),
                               Length(0.18, 2));
}

// Leads are pushed in the order listed, so the last one listed ends on top and is popped first.
std::stack<ECGOutChannelEnum> pushed(std::initializer_list<int> pLeads)
{
    std::stack<ECGOutChannelEnum> lStack;
    for (int lLead : pLeads)
        lStack.push(static_cast<ECGOutChannelEnum>(lLead));
    return lStack;
}

} // namespace

// Graph 0 (12-lead channels) prints without three-second marks; graphs 1 and 2 show them.
ECGHardCopyPreferences::ECGHardCopyPreferences()
    : fPrintLayout(standardLayout(ECG_FORMAT_LANDSCAPE_3X4)), fGraphs{printGraph(false), printGraph(true), printGraph(true)}
{
}

// fPrintLayout reads nothing from the stream, so sitting between the booleans and the rhythm
// channels leaves the read order intact, and fOutputFormat, declared earlier, is already set when
// it is used here.
ECGHardCopyPreferences::ECGHardCopyPreferences(Source& pSource)
    : fOutputFormat(static_cast<ECGOutputFormatEnum>(pSource.readInt())),
      fPrintSummaryRhythm(pSource.readBool()),
      fPrintDetailRhythm(pSource.readBool()),
      fPrint12Lead(pSource.readBool()),
      fPrintLayout(standardLayout(isStandardFormat(fOutputFormat) ? fOutputFormat : ECG_FORMAT_LANDSCAPE_3X4)),
      fSummaryRhythmChannel(static_cast<ECGOutChannelEnum>(pSource.readInt())),
      fDetailRhythmChannel(static_cast<ECGOutChannelEnum>(pSource.readInt())),
      fGraphs{ECGGraphPreferences(pSource), ECGGraphPreferences(pSource), ECGGraphPreferences(pSource)},
      fExtension(pSource)
{
}

void ECGHardCopyPreferences::write(Sink& pSink) const
{
    pSink.writeInt(fOutputFormat);
    pSink.writeBool(fPrintSummaryRhythm);
    pSink.writeBool(fPrintDetailRhythm);
    pSink.writeBool(fPrint12Lead);
    pSink.writeInt(fSummaryRhythmChannel);
    pSink.writeInt(fDetailRhythmChannel);
    for (const ECGGraphPreferences& lGraph : fGraphs)
        lGraph.write(pSink);
    fExtension.write(pSink);
}

ECGPrintLayout ECGHardCopyPreferences::standardLayout(ECGOutputFormatEnum pFormat)
{
    // Pushed so that popping gives the print order, row by row.
    switch (pFormat) {
    case ECG_FORMAT_PORTRAIT:
        return ECGPrintLayout(1, 1, 12, pushed({11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    case ECG_FORMAT_LANDSCAPE_4X3:
        return ECGPrintLayout(0, 3, 4, pushed({11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    case ECG_FORMAT_LANDSCAPE_3X4:
        // Popping this stack gives 0, 3, 6, 9, then 1, 4, 7, 10, then 2, 5, 8, 11.
        return ECGPrintLayout(0, 4, 3, pushed({11, 8, 5, 2, 10, 7, 4, 1, 9, 6, 3, 0}));
    case ECG_FORMAT_LANDSCAPE_6X2:
        return ECGPrintLayout(0, 2, 6, pushed({11, 5, 10, 4, 9, 3, 8, 2, 7, 1, 6, 0}));
    }
    // Reached only for a format outside the four cases; the reading constructor screens its value
    // with isStandardFormat first, and the default constructor passes 3x4.
    quarn::assertionFailed("Not a standard ECG Output format", "ECGHardCopyPreferences", __LINE__);
}

const ECGGraphPreferences& ECGHardCopyPreferences::graphPreferences(int pGraph) const
{
    QUARN_ASSERT(pGraph >= 0 && pGraph <= 2, "Unknown Hardcopy graph type", "ECGHardCopyPreferences");
    return fGraphs[static_cast<std::size_t>(pGraph)];
}

ECGGraphPreferences& ECGHardCopyPreferences::graphPreferences(int pGraph)
{
    QUARN_ASSERT(pGraph >= 0 && pGraph <= 2, "Unknown Hardcopy graph type", "ECGHardCopyPreferences");
    return fGraphs[static_cast<std::size_t>(pGraph)];
}

void ECGHardCopyPreferences::setGraphPreferences(int pGraph, const ECGGraphPreferences& pPreferences)
{
    // Goes through the non-const accessor so the same index assertion guards the write.
    graphPreferences(pGraph) = pPreferences;
}
