#pragma once
// A chain of real-time filters: each filter sees only the outputs of the one
// before it. An empty chain passes every input through.

#include "Diagnostic/Common/Model/RealTimeFilter.h"

#include <deque>

class RealTimeFilterPipe : public RealTimeFilter {
public:
    // Takes over the filters.
    explicit RealTimeFilterPipe(const std::deque<RealTimeFilter*>& pFilters);
    // A damaged record (a negative count, more members than the source can
    // hold, a member that is no real-time filter, pipes nested too deep)
    // makes the source invalid and leaves an empty pipe.
    RealTimeFilterPipe(Source& pSource, bool pReadType);
    RealTimeFilterPipe(const RealTimeFilterPipe& pOther);
    RealTimeFilterPipe& operator=(const RealTimeFilterPipe& pOther);
    ~RealTimeFilterPipe() override;

    void write(Sink& pSink) const override;
    TransformType type() const override { return REAL_TIME_PIPE; }
    void apply(Waveform& pWaveform) override;
    Waveform applyRawPadded(const PaddedRawWaveform& pRaw) override;
    Transform* clone() const override { return new RealTimeFilterPipe(*this); }
    bool isStreamable() const override { return true; }

    // The output of this input, which must give one ("applied(s)").
    Sample apply(const Sample& pSample) override;
    Sample apply(const RawSample& pSample) override;
    bool applied(const Sample& pSample) override;
    bool applied(const RawSample& pSample) override;
    bool hasValue() const override;
    Sample value() const override;
    int delay() const override;
    int leadIn() const override;
    void clear() override;

    const std::deque<RealTimeFilter*>& filters() const { return _filters; }

private:
    template <class S>
    bool feed(const S& pInput);
    void deleteFilters();

    Sample _input;
    std::deque<RealTimeFilter*> _filters;
};
