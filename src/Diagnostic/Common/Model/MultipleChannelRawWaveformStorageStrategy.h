#pragma once
// Writes and reads the channels of a multiple-channel raw waveform in the
// format of one storage code. The strategy serves a waveform it does not own.

#include <memory>
#include <vector>

class Sink;
class Source;
class RawWaveform;
class MultipleChannelRawWaveform;

class MultipleChannelRawWaveformStorageStrategy {
public:
    virtual ~MultipleChannelRawWaveformStorageStrategy() = default;

    virtual void write(Sink& pSink) = 0;
    // Reads what follows the storage code into an owner without channels.
    virtual void read(Source& pSource) = 0;
    // -1 until the first write; then the mean of the channels' ratios.
    virtual float compressionRatio() const { return fCompressionRatio; }
    virtual std::unique_ptr<MultipleChannelRawWaveformStorageStrategy> clone() const = 0;

    void rebind(MultipleChannelRawWaveform& pWave) { fWave = &pWave; }
    const MultipleChannelRawWaveform& owner() const { return *fWave; }

protected:
    explicit MultipleChannelRawWaveformStorageStrategy(MultipleChannelRawWaveform& pWave)
        : fWave(&pWave) {}
    MultipleChannelRawWaveformStorageStrategy(const MultipleChannelRawWaveformStorageStrategy&) = default;
    MultipleChannelRawWaveformStorageStrategy& operator=(const MultipleChannelRawWaveformStorageStrategy&) = delete;

    // Reads the int32 channel count and that many raw records. Gives the
    // channels only when every one was read whole and all agree in size and
    // rate; otherwise the source is made invalid and the owner stays empty.
    std::vector<RawWaveform> readChannels(Source& pSource);
    void giveChannels(std::vector<RawWaveform>&& pChannels);
    // Writes the count and the given channels, each through its own strategy,
    // and sets the ratio to the mean of theirs.
    void writeChannels(Sink& pSink, std::vector<RawWaveform>& pChannels);
    std::vector<RawWaveform>& ownerChannels();

    MultipleChannelRawWaveform* fWave;
    float fCompressionRatio = -1.0f;
};
