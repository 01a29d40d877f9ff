// Replays every file of a seed corpus through a fuzz target, so the corpus is
// an ordinary test wherever libFuzzer is not available.
#include "Common/Model/Assertion.h"
#include "Support/CoreFakes.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// A target keeps nothing from one input to the next: once an input is done,
// the core services register afresh (a second registration is a broken rule).
bool keptNoServices()
{
    const quarn::AssertionHandler lPrevious = quarn::setAssertionHandler(quarn::throwingAssertionHandler);
    bool lFree = true;
    try {
        quarn::CoreFakes lAfter;
    } catch (const quarn::AssertionFailure&) {
        lFree = false;
    }
    quarn::setAssertionHandler(lPrevious);
    return lFree;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR\n", argv[0]);
        return 2;
    }
    namespace fs = std::filesystem;
    int lCount = 0;
    for (const auto& lEntry : fs::recursive_directory_iterator(argv[1])) {
        if (!lEntry.is_regular_file())
            continue;
        std::ifstream lIn(lEntry.path(), std::ios::binary);
        std::vector<uint8_t> lBytes((std::istreambuf_iterator<char>(lIn)), std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(lBytes.data(), lBytes.size());
        if (!keptNoServices()) {
            std::fprintf(stderr, "%s: the target kept its services after the input\n", lEntry.path().c_str());
            return 1;
        }
        ++lCount;
    }
    std::printf("replayed %d inputs\n", lCount);
    return lCount > 0 ? 0 : 1;
}
