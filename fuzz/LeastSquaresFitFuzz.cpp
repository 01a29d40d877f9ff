// Arbitrary bytes as the stored least-squares fits of a record: a quadratic,
// then a cubic from the bytes after it. Nothing may crash, assert or allocate
// without bound; a fit that reads soundly writes back the bytes it was read
// from, and a computed one can be evaluated and asked for its extreme points.
// One read without a strategy cannot be fitted, and says so without asserting.

#include "FuzzCheck.h"
#include "Diagnostic/Common/Model/LeastSquaresCubicTransform.h"
#include "Diagnostic/Common/Model/LeastSquaresQuadraticTransform.h"
#include "Support/MemorySink.h"
#include "Support/MemorySource.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using quarn::fuzz::check;

// The extreme points each fit offers; a computed fit has its coefficients.
void askForExtremes(LeastSquaresQuadraticTransform& pFit) { (void)pFit.vertex(); }

void askForExtremes(LeastSquaresCubicTransform& pFit)
{
    (void)pFit.inflectionPoint();
    if (pFit.hasTurningPoints())
        (void)pFit.upperTurningPoint();
}

template <class Fit>
void readOne(quarn::MemorySource& pSource, const std::vector<std::uint8_t>& pBytes)
{
    const std::size_t lStart = pSource.position();
    Fit lFit(pSource);
    if (!pSource.valid())
        return;
    quarn::MemorySink lSink;
    lFit.write(lSink);
    const std::vector<std::uint8_t> lRead(pBytes.begin() + static_cast<long>(lStart),
                                          pBytes.begin() + static_cast<long>(pSource.position()));
    // The stored flag may have been any nonzero value; it writes back as 1.
    std::vector<std::uint8_t> lExpected = lRead;
    if (lExpected.size() >= 8 && (lExpected[4] | lExpected[5] | lExpected[6] | lExpected[7]) != 0) {
        lExpected[4] = 1;
        lExpected[5] = lExpected[6] = lExpected[7] = 0;
    }
    // An unknown strategy code writes back as 0 (no strategy).
    if (lExpected.size() >= 4 && !(lExpected[0] == 1 && lExpected[1] == 0 && lExpected[2] == 0 && lExpected[3] == 0))
        lExpected[0] = lExpected[1] = lExpected[2] = lExpected[3] = 0;
    check(lSink.bytes() == lExpected, "a sound fit writes back what it read");
    if (!lFit.hasStrategy()) {
        check(!lFit.compute() && !lFit.isComputed(), "a fit without a strategy is not computed");
        return;
    }
    if (lFit.isComputed()) {
        (void)lFit.evaluate(0.5);
        if (lFit.hasErrorMeasure()) {
            (void)lFit.rmsError();
            (void)lFit.maxError();
        }
        askForExtremes(lFit);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize)
{
    const std::vector<std::uint8_t> lBytes(pData, pData + pSize);
    quarn::MemorySource lSource(lBytes);
    readOne<LeastSquaresQuadraticTransform>(lSource, lBytes);
    readOne<LeastSquaresCubicTransform>(lSource, lBytes);
    return 0;
}
