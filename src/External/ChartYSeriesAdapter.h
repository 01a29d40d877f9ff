#pragma once
// The Y value list of a ChartSeriesAdapter's series: each value is read from
// the waveform on request; the chart can neither set nor clear values.

#include "Platform/Chart/ChartValueList.h"

class ChartSeriesAdapter;

namespace Qor {

class ChartYSeriesAdapter : public quarn::ChartValueList {
public:
    explicit ChartYSeriesAdapter(ChartSeriesAdapter& pAdapter) : fAdapter(pAdapter) {}
    int count() const override;
    double value(int pIndex) const override;
    void setValue(int, double) override {}
    void clear() override {}
    void valueRange(int pFirst, int pLast, double& pMinimum, double& pMaximum) const override;

private:
    ChartSeriesAdapter& fAdapter;
};

} // namespace Qor
