#pragma once
// A least-squares fit through a list of control pairs. The most recently
// added pair comes first: in the vectors, in the stream and for
// controlPairError(0). Stored after the base record as the pair count
// (written unsigned, read as int32) and each pair's float64 x and y.

#include "Diagnostic/Common/Model/ControlPair.h"
#include "Diagnostic/Common/Model/LeastSquaresTransform.h"

#include <deque>

class Waveform;

class LeastSquaresControlPairTransform : public LeastSquaresTransform {
public:
    ~LeastSquaresControlPairTransform() override;

    void write(Sink& sink) const override;
    MathVector targetVector() const override;

    // Root mean square and largest absolute error over the pairs; need an
    // error measure and a computed fit.
    virtual double rmsError();
    virtual double maxError();
    virtual MathVector inputVector() const;
    // The absolute error of pair index, counted from the front.
    virtual double controlPairError(int index);

    // Inserts at the front and clears the computed flag.
    void addControlPair(const ControlPair& pair);
    int nControlPairs() const { return static_cast<int>(_controlPairs.size()); }

protected:
    LeastSquaresControlPairTransform() = default;
    // A count the source cannot hold, non-finite pairs, or a set flag
    // without a strategy make the source invalid (a damaged file); the
    // transform then has no pairs and is not computed.
    explicit LeastSquaresControlPairTransform(Source& source);
    LeastSquaresControlPairTransform(const LeastSquaresControlPairTransform& other) = default;
    LeastSquaresControlPairTransform& operator=(const LeastSquaresControlPairTransform& other) = default;

    // The stream constructors of the fits: refit when the stored flag is
    // set. A fit that cannot be made again marks the source damaged.
    void refitAfterReading(Source& source);

    const std::deque<ControlPair>& controlPairs() const { return _controlPairs; }
    double errorOf(const ControlPair& pair);
    // One row per pair in list order: 1, x, x*x, x*(x*x), x*(x*(x*x)) up to
    // the degree. Needs isDetermined().
    Matrix polynomialDesignMatrix(int degree) const;
    // Each sample replaced by its image, in order.
    void applyToEverySample(Waveform& waveform);

private:
    std::deque<ControlPair> _controlPairs;
};
