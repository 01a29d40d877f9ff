#pragma once
// The page layout of the printed 12-lead page: orientation, columns, rows
// and the leads in print order as a stack (the next lead to print on top).

#include "Diagnostic/ECG/Model/ECGChannels.h"

#include <stack>

class ECGPrintLayout {
public:
    // Landscape, no columns, no rows, no leads.
    ECGPrintLayout() = default;
    ECGPrintLayout(int pIsPortrait, int pColumns, int pRows, const std::stack<ECGOutChannelEnum>& pChannels)
        : fIsPortrait(pIsPortrait), fColumns(pColumns), fRows(pRows), fChannels(pChannels) {}
    ECGPrintLayout(const ECGPrintLayout& pOther) = default;
    ECGPrintLayout& operator=(const ECGPrintLayout& pOther) = default;

    int isPortrait() const { return fIsPortrait; }
    int columns() const { return fColumns; }
    int rows() const { return fRows; }
    // A copy for the caller to pop.
    std::stack<ECGOutChannelEnum> channels() const { return fChannels; }

private:
    int fIsPortrait = 0;
    int fColumns = 0;
    int fRows = 0;
    std::stack<ECGOutChannelEnum> fChannels;
};
