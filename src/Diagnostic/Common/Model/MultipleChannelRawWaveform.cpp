/*
 * Owns its channels through a pointer that is null only in the empty form a storage strategy
 * fills. Copies duplicate the channel vector. Indexing checks the index against the channel count,
 * which itself asserts that the pointer is set.
 */
#include "Diagnostic/Common/Model/MultipleChannelRawWaveform.h"

#include "Common/Model/Assertion.h"

MultipleChannelRawWaveform::MultipleChannelRawWaveform(const std::vector<RawWaveform>& pChannels, char pWaveType)
    : fWaves(std::make_unique<std::vector<RawWaveform>>(pChannels)), fWaveType(pWaveType)
{
    // Comparing each channel with the one before it is enough, because equal neighbours make all
    // sizes and rates equal. An empty list still makes a valid waveform with zero channels.
    for (std::size_t i = 1; i < fWaves->size(); ++i) {
        QUARN_ASSERT((*fWaves)[i].size() == (*fWaves)[i - 1].size(), "fWave[i].size()==fWave[i-1].size()",
                     "MultipleChannelRawWaveform");
        QUARN_ASSERT((*fWaves)[i].samplingRate() == (*fWaves)[i - 1].samplingRate(),
                     "fWave[i].samplingRate()==fWave[i-1].samplingRate()", "MultipleChannelRawWaveform");
    }
}

MultipleChannelRawWaveform::MultipleChannelRawWaveform(const MultipleChannelRawWaveform& pOther)
    : fWaves(pOther.fWaves ? std::make_unique<std::vector<RawWaveform>>(*pOther.fWaves) : nullptr),
      fWaveType(pOther.fWaveType)
{
}

MultipleChannelRawWaveform& MultipleChannelRawWaveform::operator=(const MultipleChannelRawWaveform& pOther)
{
    if (this != &pOther) {
        // A null pointer in the source copies as null, so copying an unfilled waveform yields
        // another invalid one.
        fWaves = pOther.fWaves ? std::make_unique<std::vector<RawWaveform>>(*pOther.fWaves) : nullptr;
        fWaveType = pOther.fWaveType;
    }
    return *this;
}

int MultipleChannelRawWaveform::nChannels() const
{
    QUARN_ASSERT(valid(), "valid()", "MultipleChannelRawWaveform");
    return static_cast<int>(fWaves->size());
}

const RawWaveform& MultipleChannelRawWaveform::operator[](int pIndex) const
{
    QUARN_ASSERT((pIndex >= 0) && (pIndex < nChannels()), "(index>=0)&&(index<nChannels())",
                 "MultipleChannelRawWaveform");
    return (*fWaves)[static_cast<std::size_t>(pIndex)];
}

RawWaveform& MultipleChannelRawWaveform::operator[](int pIndex)
{
    QUARN_ASSERT((pIndex >= 0) && (pIndex < nChannels()), "(index>=0)&&(index<nChannels())",
                 "MultipleChannelRawWaveform");
    return (*fWaves)[static_cast<std::size_t>(pIndex)];
}
