#pragma once
// Walks the samples of a waveform. The waveform counts the iterators alive on
// it and must outlive them.

class Sample;
class Waveform;

class SampleIterator {
public:
    SampleIterator(const Waveform& pWaveform, int pSampleNumber);
    SampleIterator(const SampleIterator& pOther);
    SampleIterator& operator=(const SampleIterator& pOther);
    ~SampleIterator();

    const Sample& operator*() const;
    SampleIterator& operator++();
    bool operator<(const SampleIterator& pOther) const;
    bool operator==(const SampleIterator& pOther) const;

    int sampleNumber() const { return fSampleNumber; }

private:
    const Waveform* fWaveform;
    int fSampleNumber;
};
