#pragma once
// A frequency of exactly the given float value, as a file would carry it.

#include "Common/Model/Frequency.h"

namespace quarn {

Frequency hertz(float pValue);

} // namespace quarn
