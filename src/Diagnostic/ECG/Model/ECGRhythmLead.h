#pragma once
// Which lead a rhythm strip shows, on screen and on paper alike. A capture
// may lack leads (one without chest electrodes has only the six limb leads):
// the wanted lead when the capture has it, else lead II, else the first lead
// it has. With no lead at all the wanted one is answered and its strip stays
// empty.

#include "Diagnostic/ECG/Model/ECGChannels.h"

class ECGProcessedWaveforms;

ECGOutChannelEnum rhythmStripLead(const ECGProcessedWaveforms& pLeads, ECGOutChannelEnum pWanted);
