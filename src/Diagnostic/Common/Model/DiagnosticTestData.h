#pragma once
// The common part of every test record, and so the head of every test file:
// test type, the four header texts, the patient's profile, the test date, a
// frequency and the extension link. Also the check run on an opened file
// before its record is read.

#include "Common/Model/CharString.h"
#include "Common/Model/DateTime.h"
#include "Common/Model/DiagnosticTestsEnum.h"
#include "Common/Model/Frequency.h"
#include "Common/Model/NullStreamer.h"
#include "Common/Model/PatientParameters.h"

#include <array>
#include <string>

class Sink;
class Source;

class DiagnosticTestData {
public:
    // Reads the header fields in stream order from the source's position.
    explicit DiagnosticTestData(Source& pSource);
    DiagnosticTestData(const DiagnosticTestData& pOther) = default;
    DiagnosticTestData& operator=(const DiagnosticTestData&) = delete;
    virtual ~DiagnosticTestData();

    // Member by member under the assignment rules of the profile: undefined
    // values leave the record's as they were.
    virtual void setPatientParameters(const PatientParameters& pParameters);

    void write(Sink& pSink) const;

    DiagnosticTestsEnum testType() const { return fTestType; }
    const PatientParameters& patientParameters() const { return fPatientParameters; }
    const DateTime& testDate() const { return fTestDate; }
    Frequency frequency() const { return fFrequency; }
    CharString testVersion() const { return fTestVersion; }
    CharString hardwareVersion() const { return fHardwareVersion; }
    CharString hardwareSerialNumber() const { return fHardwareSerialNumber; }
    CharString acquisitionVersion() const { return fAcquisitionVersion; }

    // True when the file's test format is newer than this program reads
    // (error shown). Warns when the file comes from a newer acquisition
    // program and returns false. Leaves the source at its first byte.
    static bool isUnsupportedVersion(Source& pSource);

    // The leading decimal number of a version text in the C locale; 0 when
    // the text does not begin with one.
    static double versionNumber(const std::string& pText);
    // Four integers from a text of components separated by "."; a text with
    // fewer repeats its last one (1.2 gives 1, 2, 2, 2). Components may be of
    // any length; values beyond the range of long saturate.
    static std::array<long, 4> versionComponents(const std::string& pText);

private:
    DiagnosticTestsEnum fTestType;
    CharString fTestVersion;
    CharString fHardwareVersion;
    CharString fHardwareSerialNumber;
    CharString fAcquisitionVersion;
    PatientParameters fPatientParameters;
    DateTime fTestDate;
    Frequency fFrequency;
    NullStreamer fExtension;
};
