#pragma once
// The transform type codes applied to a waveform, oldest first. Empty means
// the waveform was not processed.

#include <cstdint>
#include <vector>

class WaveformProcessingInfo {
public:
    using const_iterator = std::vector<std::int32_t>::const_iterator;

    WaveformProcessingInfo() = default;

    void append(std::int32_t pTransformType) { fTypes.push_back(pTransformType); }

    int size() const { return static_cast<int>(fTypes.size()); }
    bool isEmpty() const { return fTypes.empty(); }
    std::int32_t operator[](int pIndex) const { return fTypes.at(static_cast<std::size_t>(pIndex)); }
    const_iterator begin() const { return fTypes.begin(); }
    const_iterator end() const { return fTypes.end(); }

    bool operator==(const WaveformProcessingInfo& pOther) const { return fTypes == pOther.fTypes; }

private:
    std::vector<std::int32_t> fTypes;
};
