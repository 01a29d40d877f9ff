/*
 * Shared helpers of the sample writers: option lookup with defaults, a fixed sample patient and
 * moment, the common header record, raw waveforms at a given rate, and a registry of named sample
 * files. Each SampleRegistration constant in a sample's source file adds itself to the registry
 * when it is constructed. The registry is created on the first call to samples(), so it exists
 * before any registration uses it.
 */
#include "TestFileWriter.h"

#include "Common/Model/CharString.h"
#include "Common/Model/DateOfBirth.h"
#include "Common/Model/Length.h"
#include "Common/Model/Mass.h"
#include "Common/Model/Period.h"
#include "Common/Model/Sink.h"
#include "External/DefaultWaveformStorageStrategyFactory.h"

#include <stdexcept>

namespace quarn::writer {

DateTime sampleMoment() { return DateTime(2003, 3, 5, 14, 30, 15); }

std::string option(const Options& pOptions, const std::string& pName, const std::string& pDefault)
{
    const auto lFound = pOptions.find(pName);
    return lFound == pOptions.end() ? pDefault : lFound->second;
}

void Header::applyOptions(const Options& pOptions)
{
    // The current type, as a decimal string, is the default, so the type stays unchanged without
    // --type; a non-numeric --type makes stoi throw std::invalid_argument.
    type = static_cast<DiagnosticTestsEnum>(std::stoi(option(pOptions, "type", std::to_string(int(type)))));
    testVersion = option(pOptions, "test-version", testVersion);
    acquisitionVersion = option(pOptions, "acquisition-version", acquisitionVersion);
}

void Header::useSamplePatient()
{
    patient.setDateOfBirth(OptionalGen<DateOfBirth>(DateOfBirth(DateTime(1921, 11, 2, 0, 0, 0))));
    patient.setGender(OptionalGen<Gender>(Gender(1)));
    patient.setWeight(PerishableGen<Mass>(Mass(62.0, 0), sampleMoment()));
    patient.setHeight(PerishableGen<Length>(Length(1.60, 0), sampleMoment()));
}

void writeHeader(Sink& pSink, const Header& pHeader)
{
    // The type byte goes out sign-extended, as the record writes it.
    pSink.writeInt(static_cast<std::int8_t>(pHeader.type));
    // The order of these fields is the header's byte layout, and every sample writes it, so
    // reordering them changes every file.
    CharString(pHeader.testVersion).write(pSink);
    CharString(pHeader.hardwareVersion).write(pSink);
    CharString(pHeader.hardwareSerialNumber).write(pSink);
    CharString(pHeader.acquisitionVersion).write(pSink);
    pHeader.patient.write(pSink);
    pHeader.testDate.write(pSink);
    pHeader.frequency.write(pSink);
    pSink.writeByte(0); // no extension
}

WaveformStorageStrategyFactory& storageFactory()
{
    // Built on the first call and then shared by every caller.
    static DefaultWaveformStorageStrategyFactory sFactory(3, 3, 1);
    return sFactory;
}

Frequency hertz(int pValue) { return Frequency(pValue, Period(1.0, 0)); }

RawWaveform rawWaveform(const std::vector<std::int32_t>& pValues, int pRate, char pWaveType)
{
    return RawWaveform(std::vector<RawSample>(pValues.begin(), pValues.end()), hertz(pRate), pWaveType,
                       sampleMoment());
}

std::map<std::string, SampleFile>& samples()
{
    // A function-local static is built on first use, so registrations in any file find it
    // constructed, whatever the order in which the files' globals are initialised.
    static std::map<std::string, SampleFile> sSamples;
    return sSamples;
}

SampleRegistration::SampleRegistration(const std::string& pName, const std::string& pDescription,
                                       std::function<void(Sink&, const Options&)> pWrite)
{
    // emplace leaves an existing entry unchanged and returns false, so a second registration of a
    // name throws rather than replacing the first.
    if (!samples().emplace(pName, SampleFile{pDescription, std::move(pWrite)}).second)
        throw std::logic_error("sample registered twice: " + pName);
}

} // namespace quarn::writer
