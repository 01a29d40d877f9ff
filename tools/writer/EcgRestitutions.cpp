/*
 * Builds the two restitution transforms that work in the 50 Hz band, choosing by code and throwing
 * for any other code. Code 17 gets a least-squares transform built around a 121-tap band pass
 * computed here. Code 20 gets an FFT transform. Both receive the caller's upsampler, the mains
 * frequency and the capture rate.
 */
#include "EcgRestitutions.h"

#include "Common/Model/MathVector.h"
#include "Diagnostic/ECG/Model/ECGFFTRestitutionTransform.h"
#include "Diagnostic/ECG/Model/ECGLeastSquaresRestitutionTransform.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace quarn::writer {

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double mainsHertz = 50.0;

// A Hamming-windowed band pass of odd length with unit gain at the mains
// frequency: the difference of two windowed-sinc low passes.
MathVector bandPass(int pTaps, double pLow, double pHigh, double pRate)
{
    MathVector lTaps(pTaps, 0.0);
    const int lMid = pTaps / 2;
    const auto sinc = [&](double pCutoff, double n) {
        return n == 0 ? 2 * pCutoff / pRate : std::sin(2 * pi * pCutoff / pRate * n) / (pi * n);
    };
    double lReal = 0, lImaginary = 0;
    for (int i = 0; i < pTaps; ++i) {
        const double n = i - lMid;
        // Hamming window over indices 0 to pTaps - 1, so pTaps must be more than one; with 121
        // taps, n runs from -60 to 60.
        const double lWindow = 0.54 - 0.46 * std::cos(2 * pi * i / (pTaps - 1));
        lTaps[i] = (sinc(pHigh, n) - sinc(pLow, n)) * lWindow;
        lReal += lTaps[i] * std::cos(2 * pi * mainsHertz / pRate * n);
        lImaginary += lTaps[i] * std::sin(2 * pi * mainsHertz / pRate * n);
    }
    // lReal and lImaginary summed the taps against a 50 Hz cosine and sine, so their magnitude is
    // the filter's gain at mains; dividing by it sets that gain to one.
    const double lGain = std::hypot(lReal, lImaginary);
    for (int i = 0; i < pTaps; ++i)
        lTaps[i] /= lGain;
    return lTaps;
}

} // namespace

std::unique_ptr<ECGRestitutionTransform> mainsRestitution(int pCode, double pRate, const UpsamplingFilter& pUpsampler)
{
    const Frequency lMains(static_cast<float>(mainsHertz));
    const Frequency lRate(static_cast<float>(pRate));
    switch (pCode) {
    case 17:
        return std::make_unique<ECGLeastSquaresRestitutionTransform>(
            FIRFilter(bandPass(121, mainsHertz - 5, mainsHertz + 5, pRate), 60), pUpsampler, lMains, lRate);
    case 20:
        return std::make_unique<ECGFFTRestitutionTransform>(pUpsampler, lMains, lRate);
    default:
        throw std::runtime_error("no mains restitution of code " + std::to_string(pCode));
    }
}

} // namespace quarn::writer
