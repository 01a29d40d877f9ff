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

// Readies the run for an input: every broken rule aborts (a file must never
// reach one), and the services are made for this input alone. Kept for the
// whole run, their fakes would record every input's calls: a target keeps
// nothing from one input to the next.
template <class Services>
Services prepareInput()
{
    setAssertionHandler(nullptr);
    return Services();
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
