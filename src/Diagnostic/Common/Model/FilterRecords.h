#pragma once
// Arrays of float64 in filter records: little-endian, back to back.

#include <cstdint>
#include <vector>

class Sink;
class Source;

namespace quarn {

// pCount doubles; a count the source cannot hold makes it invalid and gives
// an empty vector, so a damaged count never sizes an allocation.
std::vector<double> readDoubleArray(Source& pSource, std::int64_t pCount);
// The same for a filter's coefficients, where a value that is not a finite
// number is damage too: it would turn every output of the filter into one.
std::vector<double> readCoefficientArray(Source& pSource, std::int64_t pCount);
// All values in one raw write.
void writeDoubleArray(Sink& pSink, const std::vector<double>& pValues);

} // namespace quarn
