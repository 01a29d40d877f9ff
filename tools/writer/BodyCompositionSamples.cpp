// Body composition test files: men and women, adults, an 18- and a
// 19-year-old, metric and pound units. Each record is read through the
// model, computed by it and written by its own write operation, so the
// stored results are the model's.

#include "TestFileWriter.h"

#include "Common/Model/ByteStreams.h"
#include "Common/Model/Length.h"
#include "Common/Model/Mass.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"
#include "Diagnostic/BodyComposition/Model/BodyCompStreaming.h"
#include "Diagnostic/BodyComposition/Model/BodyCompositionData.h"
#include "Diagnostic/BodyComposition/Model/Default_BodyCompReferenceModelFactory.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace quarn::writer {

namespace {

// One sample patient; the unit codes are handed unchanged to Mass and Length.
struct Person {
    int gender; // 0 male, 1 female
    DateTime birth;
    double weight;
    int weightUnit; // 0 kilograms, 1 pounds
    double height;
    int heightUnit; // 1 centimetres, 3 feet/inches
    double impedance;
    const char* remarks;
};

// Throws rather than writing when the hand-built bytes and the reader disagree, or when the model
// cannot compute a result. Nothing reaches pSink before both checks pass.
void writeBodyComposition(Sink& pSink, const Options& pOptions, const Person& pPerson)
{
    Header lHeader;
    lHeader.type = DT_BODY_COMPOSITION;
    lHeader.testVersion = "1.0";
    lHeader.hardwareVersion = "BC-1 rev 3";
    lHeader.applyOptions(pOptions);
    lHeader.patient.setDateOfBirth(OptionalGen<DateOfBirth>(DateOfBirth(pPerson.birth)));
    lHeader.patient.setGender(OptionalGen<Gender>(Gender(pPerson.gender)));
    lHeader.patient.setWeight(PerishableGen<Mass>(Mass(pPerson.weight, pPerson.weightUnit), sampleMoment()));
    lHeader.patient.setHeight(PerishableGen<Length>(Length(pPerson.height, pPerson.heightUnit), sampleMoment()));

    // The record as the device leaves it: the measurement, no results yet.
    ByteSink lRaw;
    writeHeader(lRaw, lHeader);
    lRaw.writeDouble(pPerson.impedance);
    // Derived from the impedance: 500 ohms gives a resistance of 499 and a reactance of 25.
    lRaw.writeDouble(pPerson.impedance * 0.998); // resistance
    lRaw.writeByte(1);
    lRaw.writeDouble(pPerson.impedance * 0.05); // reactance
    lRaw.writeByte(1);
    // Ten zero masses and a zero BMI and BMR hold the places of the results, in the person's own
    // weight unit.
    for (int i = 0; i < 10; ++i)
        Mass(0.0, pPerson.weightUnit).write(lRaw);
    lRaw.writeDouble(0.0); // BMI
    lRaw.writeDouble(0.0); // BMR
    // Five texts; only the last one, the remarks, is filled, from --remarks or else from the
    // person's own remarks.
    for (const std::string& lText : {std::string(), std::string(), std::string(), std::string(),
                                     std::string(option(pOptions, "remarks", pPerson.remarks))})
        bodycomp::writeText(lRaw, lText);
    // Calibration: a cubic through five reference resistors, fitted.
    DateTime(2003, 2, 28, 9, 15, 0).write(lRaw);
    lRaw.writeInt(1); // SVD
    lRaw.writeInt(1); // computed
    lRaw.writeUnsignedInt(5);
    for (double lOhms : {900.0, 700.0, 500.0, 300.0, 100.0}) {
        // Each pair writes the scaled value before the nominal one: 900 ohms gives 911 and then
        // 900.
        lRaw.writeDouble(lOhms * 1.01 + 2.0);
        lRaw.writeDouble(lOhms);
    }
    lRaw.writeByte(0);
    BodyCompositionPreferencesData().write(lRaw);
    lRaw.writeByte(0);

    Default_BodyCompReferenceModelFactory lModels;
    ByteSource lSource(lRaw.bytes());
    BodyCompositionData lRecord(lSource);
    // Both checks are needed. Bytes left over mean the layout above has more than the reader
    // takes. An invalid source means the reader wanted more than was written.
    if (!lSource.valid() || lSource.remaining() != 0)
        throw std::logic_error("body composition record not read back whole");
    if (!lRecord.recalculate())
        throw std::runtime_error("body composition not computable for this patient");
    // Reached only after both checks, so a record that fails either one leaves pSink untouched.
    lRecord.write(pSink);
}

// The test date is the sample moment, 2003-03-05.
const Person kMan{0, DateTime(1973, 1, 10, 0, 0, 0), 80.0, 0, 180.0, 1, 500.0, "Fasted since 08:00"};
const Person kWoman{1, DateTime(1962, 6, 1, 0, 0, 0), 60.0, 0, 165.0, 1, 560.0, ""};
// Born 1984-09-10, he is 18 on the test date because his birthday is still to come. kNineteen,
// born 1983-06-01, is 19 for the same reason.
const Person kEighteen{0, DateTime(1984, 9, 10, 0, 0, 0), 68.0, 0, 175.0, 1, 480.0, "Eighteen: ideal weight by height"};
const Person kNineteen{1, DateTime(1983, 6, 1, 0, 0, 0), 58.0, 0, 168.0, 1, 590.0, "Nineteen: ideal weight by BMI"};
// Height 5.11 is given in unit 3, which its registration describes as 5 ft 11 in.
const Person kPounds{0, DateTime(1957, 11, 20, 0, 0, 0), 200.0, 1, 5.11, 3, 460.0, "Weighed in pounds"};

SampleRegistration registration(const char* pName, const char* pDescription, const Person& pPerson)
{
    // The lambda keeps a reference to pPerson, so the person must outlive the registration; the
    // namespace-scope constants above do.
    return SampleRegistration(pName, pDescription, [&pPerson](Sink& pSink, const Options& pOptions) {
        writeBodyComposition(pSink, pOptions, pPerson);
    });
}

const SampleRegistration kBodyCompositionMan =
    registration("bc-man", "body composition: a man of 30, 180 cm, 80 kg, 500 ohms (--remarks)", kMan);
const SampleRegistration kBodyCompositionWoman =
    registration("bc-woman", "body composition: a woman of 40, 165 cm, 60 kg, 560 ohms", kWoman);
const SampleRegistration kBodyCompositionEighteen =
    registration("bc-18", "body composition: a young man of 18, 175 cm, 68 kg", kEighteen);
const SampleRegistration kBodyCompositionNineteen =
    registration("bc-19", "body composition: a young woman of 19, 168 cm, 58 kg", kNineteen);
const SampleRegistration kBodyCompositionPounds =
    registration("bc-pounds", "body composition: a man of 45, 5 ft 11 in, 200 lb", kPounds);

} // namespace

} // namespace quarn::writer
