#pragma once
// Pieces of sample test files, made with the model's own write operations.
// Each test type registers its samples; quarn_writer writes one by name.

#include "Common/Model/DateTime.h"
#include "Common/Model/DiagnosticTestsEnum.h"
#include "Common/Model/Frequency.h"
#include "Common/Model/PatientParameters.h"
#include "Diagnostic/Common/Model/RawWaveform.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

class Sink;
class WaveformStorageStrategyFactory;

namespace quarn::writer {

// The moment every sample file is stamped with, so files are reproducible.
DateTime sampleMoment();

// Options given on the command line as --name value.
using Options = std::map<std::string, std::string>;
std::string option(const Options& pOptions, const std::string& pName, const std::string& pDefault);

// The fields of the common header, with the defaults of a current file.
struct Header {
    DiagnosticTestsEnum type = DT_ECG;
    std::string testVersion = "1.2";
    std::string hardwareVersion = "MS-3 rev 2";
    std::string hardwareSerialNumber = "0042-7781";
    std::string acquisitionVersion = "2.1.0.12";
    PatientParameters patient;
    DateTime testDate = sampleMoment();
    Frequency frequency;

    // Type and versions taken from --type, --test-version and --acquisition-version.
    void applyOptions(const Options& pOptions);
    // An 81-year-old woman of 62 kg and 1.60 m.
    void useSamplePatient();
};

// The common header as every test record begins.
void writeHeader(Sink& pSink, const Header& pHeader);

// The product's storage strategy factory (default codes 3, 3 and 1), made
// and registered on first use.
WaveformStorageStrategyFactory& storageFactory();

Frequency hertz(int pValue);
RawWaveform rawWaveform(const std::vector<std::int32_t>& pValues, int pRate, char pWaveType);

// Thrown by a sample whose input is not on this machine: the writer says
// why and writes no file.
struct SampleSkipped : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A sample file: what it holds and how it is written.
struct SampleFile {
    std::string description;
    std::function<void(Sink&, const Options&)> write;
};

std::map<std::string, SampleFile>& samples();

// Registers a sample from a static object in the file that defines it.
struct SampleRegistration {
    SampleRegistration(const std::string& pName, const std::string& pDescription,
                       std::function<void(Sink&, const Options&)> pWrite);
};

} // namespace quarn::writer
