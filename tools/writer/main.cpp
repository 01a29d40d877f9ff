// quarn_writer SAMPLE OUTPUT [--name value]...: writes a sample test file.
// quarn_writer --list: names and describes the samples.

#include "TestFileWriter.h"

#include "External/LinuxConventions.h"
#include "External/LinuxDateTimeBridge.h"
#include "External/LinuxFileSink.h"
#include "External/LinuxLocalizationBridge.h"

#include <cstdio>
#include <exception>
#include <string>

namespace {

// Stamps every value made "now" with the sample moment, so output is reproducible.
class SampleClock : public LinuxDateTimeBridge {
public:
    // Each call returns the same sample moment.
    DateTime doNow() override { return quarn::writer::sampleMoment(); }
};

int usage()
{
    std::fprintf(stderr, "usage: quarn_writer SAMPLE OUTPUT [--name value]...\n       quarn_writer --list\n");
    // Status 2 marks misuse, as for an unknown sample, and 1 marks failures while writing.
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace quarn::writer;
    // --list counts only as the sole argument.
    if (argc == 2 && std::string(argv[1]) == "--list") {
        for (const auto& [lName, lSample] : samples())
            std::printf("%-12s %s\n", lName.c_str(), lSample.description.c_str());
        return 0;
    }
    // The sample and output come first, then name and value pairs. For example, 5 arguments pass,
    // but 4 or 6 leave an unpaired word.
    if (argc < 3 || (argc - 3) % 2 != 0)
        return usage();
    // The sample is looked up before the output is created, so an unknown name creates no file.
    const auto lSample = samples().find(argv[1]);
    if (lSample == samples().end()) {
        std::fprintf(stderr, "unknown sample %s (see --list)\n", argv[1]);
        return 2;
    }
    Options lOptions;
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string lName = argv[i];
        if (lName.rfind("--", 0) != 0)
            return usage();
        // The dashes are stripped, so --ptb is stored as "ptb", and a repeated name keeps its last
        // value.
        lOptions[lName.substr(2)] = argv[i + 1];
    }
    try {
        // These objects live until the write is done.
        LinuxLocalizationBridge lLocalization;
        LinuxConventions lConventions;
        SampleClock lClock;
        storageFactory(); // registered before any waveform is written
        LinuxFileSink lSink(argv[2]);
        if (!lSink.valid()) {
            std::fprintf(stderr, "cannot create %s\n", argv[2]);
            return 1;
        }
        lSample->second.write(lSink, lOptions);
        // This catches errors both during writing and on close.
        if (!lSink.valid() || !lSink.close()) {
            std::fprintf(stderr, "cannot write %s\n", argv[2]);
            return 1;
        }
    } catch (const SampleSkipped& e) {
        // A skip removes the output file and prints its reason on stdout, and exit status 0 means
        // a skip is not a failure.
        std::remove(argv[2]);
        std::printf("%s\n", e.what());
        return 0;
    } catch (const std::exception& e) {
        // Other errors keep the output file.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
