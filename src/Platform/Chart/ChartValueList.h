#pragma once
// The values of one coordinate of a series. A series reads its points only
// through this interface, so a provider can answer from data it does not copy
// (a waveform read in place).

#include <vector>

namespace quarn {

class ChartValueList {
public:
    virtual ~ChartValueList() = default;
    virtual int count() const = 0;
    virtual double value(int pIndex) const = 0;
    // Lists over outside data ignore both.
    virtual void setValue(int pIndex, double pValue);
    virtual void clear();
    // True when values never decrease with the index; lets a series skip the
    // points outside the visible range by bisection.
    virtual bool ascending() const { return false; }
    // Lowest and highest value of the indexes first to last (inclusive, valid,
    // first <= last). Providers over contiguous data may answer faster.
    virtual void valueRange(int pFirst, int pLast, double& pMinimum, double& pMaximum) const;
};

// The plain list a series starts with: the values added to it.
class PlainValueList : public ChartValueList {
public:
    int count() const override { return int(mValues.size()); }
    double value(int pIndex) const override { return mValues[std::size_t(pIndex)]; }
    void setValue(int pIndex, double pValue) override;
    void clear() override { mValues.clear(); }
    void append(double pValue) { mValues.push_back(pValue); }
    void reserve(int pCapacity);

private:
    std::vector<double> mValues;
};

} // namespace quarn
