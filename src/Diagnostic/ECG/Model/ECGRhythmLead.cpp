/*
 * Tries the wanted lead, then lead II, then whatever lead the collection yields first, so a
 * capture with any lead always gets a drawn strip.
 */
#include "Diagnostic/ECG/Model/ECGRhythmLead.h"

#include "Diagnostic/ECG/Model/ECGProcessedWaveforms.h"

ECGOutChannelEnum rhythmStripLead(const ECGProcessedWaveforms& pLeads, ECGOutChannelEnum pWanted)
{
    if (pLeads.hasWaveform(pWanted))
        return pWanted;
    if (pLeads.hasWaveform(ECG_II))
        return ECG_II;
    if (!pLeads.waveforms().empty())
        return pLeads.waveforms().begin()->first;
    return pWanted;
}
