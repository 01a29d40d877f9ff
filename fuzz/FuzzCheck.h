#pragma once

#include <cstdio>
#include <cstdlib>

namespace quarn::fuzz {

// A broken expectation must stop the run so libFuzzer keeps the input.
inline void check(bool pCondition, const char* pWhat)
{
    if (!pCondition) {
        std::fprintf(stderr, "fuzz finding: %s\n", pWhat);
        std::abort();
    }
}

} // namespace quarn::fuzz
