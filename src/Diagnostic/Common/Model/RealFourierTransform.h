#pragma once
// The radix-2 transform kernel under NumericalRecipesFFT, on raw arrays so the
// benchmark can time it without waveforms.

#include <cstddef>

namespace quarn {

// In place on `pairs` complex values stored as (real, imaginary) doubles;
// `pairs` is a power of two. sign +1 gives sum_j z_j e^{+2 pi i jk / pairs},
// sign -1 the same with the negative exponent (unscaled).
void complexFourierTransform(double* data, std::size_t pairs, int sign);

// In place on n real values (n a power of two, at least 2). Forward (+1):
// the packed spectrum of F_k = sum_j x_j e^{+2 pi i jk / n}:
// data[0] = F_0, data[1] = F_{n/2}, data[2k], data[2k+1] = F_k for 0 < k < n/2.
// Inverse (-1) on such a packed spectrum gives n/2 times the signal.
void realFourierTransform(double* data, std::size_t n, int sign);

} // namespace quarn
