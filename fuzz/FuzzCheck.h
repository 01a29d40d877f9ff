#pragma once

#include "Common/Model/Assertion.h"
#include "Support/MemorySink.h"
#include "Support/MemorySource.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace quarn::fuzz {

// A broken expectation must stop the run so libFuzzer keeps the input.
inline void check(bool pCondition, const char* pWhat, const char* pHow = "")
{
    if (!pCondition) {
        std::fprintf(stderr, "fuzz finding: %s%s%s\n", pWhat, *pHow ? " " : "", pHow);
        std::abort();
    }
}

// Readies the run for an input: the services made on the first input live
// for the whole run, and every broken rule aborts (a file must never reach
// one).
template <class Services>
void prepareInput()
{
    static Services* sServices = new Services;
    (void)sServices;
    setAssertionHandler(nullptr);
}

// A written form must hold still: read back it takes every byte, and written
// again it gives the same bytes.
template <class Record>
void checkWrittenFormHoldsStill(const std::vector<std::uint8_t>& pWritten, const char* pWhat = "record")
{
    MemorySource lSource(pWritten);
    Record lAgain(lSource);
    check(lSource.valid() && lSource.remaining() == 0, pWhat, "written does not read back");
    check(writtenBytes(lAgain) == pWritten, pWhat, "written twice differs");
}

} // namespace quarn::fuzz
