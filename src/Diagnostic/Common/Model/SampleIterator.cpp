/*
 * Index-based iterator over a waveform's samples that keeps the waveform's count of live iterators
 * exact: each constructor adds one, the destructor removes one, and assignment moves the count
 * from the old waveform to the new one. Ordering compares only iterators on one waveform.
 */
#include "Diagnostic/Common/Model/SampleIterator.h"

#include "Common/Model/Assertion.h"
#include "Diagnostic/Common/Model/Waveform.h"

SampleIterator::SampleIterator(const Waveform& pWaveform, int pSampleNumber)
    : fWaveform(&pWaveform), fSampleNumber(pSampleNumber)
{
    QUARN_ASSERT(fWaveform->valid(), "valid()", "SampleIterator");
    ++fWaveform->fIterators;
}

SampleIterator::SampleIterator(const SampleIterator& pOther)
    : fWaveform(pOther.fWaveform), fSampleNumber(pOther.fSampleNumber)
{
    ++fWaveform->fIterators;
}

SampleIterator& SampleIterator::operator=(const SampleIterator& pOther)
{
    if (this != &pOther) {
        // The old waveform loses this iterator before the pointer moves, so each count matches the
        // iterators that point at it.
        --fWaveform->fIterators;
        fWaveform = pOther.fWaveform;
        fSampleNumber = pOther.fSampleNumber;
        ++fWaveform->fIterators;
    }
    return *this;
}

SampleIterator::~SampleIterator() { --fWaveform->fIterators; }

const Sample& SampleIterator::operator*() const
{
    QUARN_ASSERT(fSampleNumber < fWaveform->size(), "fSampleNumber<fWaveform->size()", "SampleIterator");
    return (*fWaveform)[fSampleNumber];
}

// No bound check: the iterator may step past the end, and only dereferencing checks the index.
SampleIterator& SampleIterator::operator++()
{
    ++fSampleNumber;
    return *this;
}

bool SampleIterator::operator<(const SampleIterator& pOther) const
{
    QUARN_ASSERT(fWaveform == pOther.fWaveform, "fWaveform==other.fWaveform", "SampleIterator");
    return fSampleNumber < pOther.fSampleNumber;
}

bool SampleIterator::operator==(const SampleIterator& pOther) const
{
    // Unlike operator<, equality accepts iterators on different waveforms and simply answers
    // false.
    return fWaveform == pOther.fWaveform && fSampleNumber == pOther.fSampleNumber;
}
