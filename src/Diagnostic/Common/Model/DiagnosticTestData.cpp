/*
 * Reads and writes the header common to every test file in one fixed field order; the constructor
 * and write mirror each other field for field. Version texts are parsed in the C locale, so a user
 * locale with a decimal comma does not change the numbers. isUnsupportedVersion peeks at the first
 * header fields, rewinds, then compares the file's versions with the program's.
 */
#include "Diagnostic/Common/Model/DiagnosticTestData.h"

#include "Common/Model/MessageTextBridge.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Common/Model/StringVector.h"
#include "Common/Model/SystemServicesBridge.h"
#include "Common/Model/Version.h"

#include <cstdlib>
#include <locale.h>

namespace {

// The int8 cast sign-extends the low byte: a stored 0x000001FF becomes 0xFF and so -1. This
// matches the sign-extended write below.
DiagnosticTestsEnum readTestType(Source& pSource)
{
    // Only the low byte of the int32 counts.
    return static_cast<DiagnosticTestsEnum>(static_cast<std::int8_t>(pSource.readInt() & 0xFF));
}

locale_t cLocale()
{
    // Created once, on first use, and shared by every parse.
    static const locale_t lLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return lLocale;
}

// atol of the text's start in the C locale; out-of-range values saturate
// instead of atol's undefined result.
long leadingInteger(const std::string& pText) { return strtol_l(pText.c_str(), nullptr, 10, cLocale()); }

} // namespace

// Members initialise in declaration order, which is also the stream order. Reordering the members
// in the class would change the order the fields are read.
DiagnosticTestData::DiagnosticTestData(Source& pSource)
    : fTestType(readTestType(pSource)),
      fTestVersion(pSource),
      fHardwareVersion(pSource),
      fHardwareSerialNumber(pSource),
      fAcquisitionVersion(pSource),
      fPatientParameters(pSource),
      fTestDate(pSource),
      fFrequency(pSource),
      fExtension(pSource)
{
}

DiagnosticTestData::~DiagnosticTestData() = default;

void DiagnosticTestData::setPatientParameters(const PatientParameters& pParameters)
{
    fPatientParameters = pParameters;
}

void DiagnosticTestData::write(Sink& pSink) const
{
    // The type byte goes out sign-extended to 32 bits.
    pSink.writeInt(static_cast<std::int8_t>(fTestType));
    // The same order as the constructor reads, so a written record reads back field for field.
    fTestVersion.write(pSink);
    fHardwareVersion.write(pSink);
    fHardwareSerialNumber.write(pSink);
    fAcquisitionVersion.write(pSink);
    fPatientParameters.write(pSink);
    fTestDate.write(pSink);
    fFrequency.write(pSink);
    fExtension.write(pSink);
}

double DiagnosticTestData::versionNumber(const std::string& pText)
{
    // A plain decimal read, so "1.10" gives 1.1, which is less than the 1.9 of "1.9".
    return strtod_l(pText.c_str(), nullptr, cLocale());
}

std::array<long, 4> DiagnosticTestData::versionComponents(const std::string& pText)
{
    std::array<long, 4> lComponents{};
    std::string lRest = pText;
    // "3.1.4" gives 3, then 1 with "4" left; with no "." left the third and fourth components both
    // read 4, so the result is 3, 1, 4, 4.
    for (std::size_t i = 0; i < lComponents.size(); ++i) {
        const std::size_t lDot = lRest.find('.');
        lComponents[i] = leadingInteger(lDot == std::string::npos ? lRest : lRest.substr(0, lDot));
        // Without a "." nothing is consumed, so the later components repeat.
        if (i + 1 < lComponents.size() && lDot != std::string::npos)
            lRest.erase(0, lDot + 1);
    }
    return lComponents;
}

bool DiagnosticTestData::isUnsupportedVersion(Source& pSource)
{
    // The header starts at the first byte. The hardware version and serial number are read only to
    // move past them to the acquisition version.
    pSource.rewind();
    const DiagnosticTestsEnum lType = readTestType(pSource);
    const std::string lTestVersion = CharString(pSource).toString();
    CharString lHardwareVersion(pSource);
    CharString lSerialNumber(pSource);
    const std::string lAcquisitionVersion = CharString(pSource).toString();
    // Rewound again, so the record's constructor can then read the header from the start.
    pSource.rewind();

    const Version lVersion;
    const double lFileNumber = versionNumber(lTestVersion);
    const double lSupportedNumber = versionNumber(lVersion.supportedTestVersion(lType));
    const std::string lProgramVersion = SystemServicesBridge::fileVersion();

    // The message texts take these in this order: acquisition version, test name, file's test
    // version, program version.
    StringVector lArguments;
    lArguments.push_back(lAcquisitionVersion);
    lArguments.push_back(lVersion.testName(lType));
    lArguments.push_back(lTestVersion);
    lArguments.push_back(lProgramVersion);

    // A file test version above the one this program supports for the type is refused with an
    // error.
    if (lSupportedNumber < lFileNumber) {
        MessageTextBridge::showError(MSG_GENERAL, 24, lArguments, false);
        return true;
    }
    const std::array<long, 4> lProgram = versionComponents(lProgramVersion);
    const std::array<long, 4> lAcquisition = versionComponents(lAcquisitionVersion);
    for (std::size_t i = 0; i < lProgram.size(); ++i) {
        if (lAcquisition[i] != lProgram[i]) {
            if (lAcquisition[i] > lProgram[i])
                MessageTextBridge::showWarning(MSG_GENERAL, 17, lArguments);
            break;
        }
    }
    return false;
}
