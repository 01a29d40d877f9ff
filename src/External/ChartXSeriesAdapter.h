#pragma once
// The X value list of a ChartSeriesAdapter's series: each value is computed
// from the waveform on request; the chart can neither set nor clear values.

#include "Platform/Chart/ChartValueList.h"

class ChartSeriesAdapter;

namespace Qor {

class ChartXSeriesAdapter : public quarn::ChartValueList {
public:
    explicit ChartXSeriesAdapter(ChartSeriesAdapter& pAdapter) : fAdapter(pAdapter) {}
    int count() const override;
    double value(int pIndex) const override;
    void setValue(int, double) override {}
    void clear() override {}
    // Sample positions only grow along X.
    bool ascending() const override { return true; }

private:
    ChartSeriesAdapter& fAdapter;
};

} // namespace Qor
