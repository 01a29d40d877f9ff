/*
 * Checks how a patient profile is serialised and read back. The tests cover the fixed byte image
 * of a default profile, round trips through MemorySink and MemorySource, completeness across units
 * and absent members, assignment that keeps what the source lacks, and reading of cut input. Every
 * test runs under the fixture's fake core, whose fixed clock stamps the default members, so the
 * written bytes are predictable. bytesOfWrite turns any profile into bytes, so expected images can
 * be compared as hex or by size.
 */
#include "Common/Model/PatientParameters.h"

#include "Support/AssertionCapture.h"
#include "Support/Bytes.h"
#include "Support/CoreFakes.h"
#include "Support/MemorySink.h"
#include "Support/MemorySource.h"

#include <gtest/gtest.h>

using quarn::AssertionCapture;
using quarn::bytesOf;
using quarn::hexOf;
using quarn::MemorySink;
using quarn::MemorySource;

namespace {

// The parts appear in the order write emits them, each labelled with what it holds. Their sizes,
// 16+8+8+28+28+12+1, add up to the 101 bytes the first test expects.
const char* const defaultProfile =
    "01 00 00 00  D3 07 03 00 05 00 0E 00 1E 00 0F 00 "                         // born now
    "01 00 00 00  00 00 00 00 "                                                 // male
    "01 00 00 00  00 00 00 00 "                                                 // Caucasian (White)
    "01 00 00 00  00 00 00 00 00 00 00 00  00 00 00 00  D3 07 03 00 05 00 0E 00 1E 00 0F 00 " // 0 kg
    "01 00 00 00  00 00 00 00 00 00 00 00  00 00 00 00  D3 07 03 00 05 00 0E 00 1E 00 0F 00 " // 0 m
    "00 00 00 00 00 00 00 00  00 00 00 00 "                                     // 0 mm/Hg
    "00";                                                                       // no extension

// Serialises through a fresh in-memory sink and returns everything written, so tests compare
// images or sizes without touching a file.
std::vector<std::uint8_t> bytesOfWrite(const PatientParameters& pProfile)
{
    MemorySink lSink;
    pProfile.write(lSink);
    return lSink.bytes();
}

// gtest builds the fixture, and so the fakes, anew for each test; this matters to the one test
// that moves the clock.
class PatientParametersTest : public ::testing::Test {
protected:
    // The clock stands at 2003-03-05 14:30:15; imperial, to show the default
    // units do not follow the locale.
    quarn::CoreFakes fFakes{true};
};

} // namespace

TEST_F(PatientParametersTest, DefaultProfileIsTheFixed101Bytes)
{
    // It is built while the fake clock runs, so its stamps match the stamp bytes in the expected
    // image.
    const PatientParameters lProfile;
    const std::vector<std::uint8_t> lBytes = bytesOfWrite(lProfile);
    EXPECT_EQ(101u, lBytes.size());
    // The comparison is done as hex, so a failure prints both images in readable form.
    EXPECT_EQ(hexOf(bytesOf(defaultProfile)), hexOf(lBytes));
    EXPECT_FALSE(lProfile.isComplete());

    // Reading the written bytes back must consume exactly all of them and write out the same
    // image, which shows that read and write agree field for field.
    MemorySource lSource(lBytes);
    const PatientParameters lRead(lSource);
    EXPECT_TRUE(lSource.valid());
    EXPECT_EQ(0u, lSource.remaining());
    EXPECT_EQ(lBytes, bytesOfWrite(lRead));
    EXPECT_FALSE(lRead.isComplete());
    // The default unit index survives the round trip instead of following the fixture's imperial
    // setting.
    EXPECT_EQ(0, lRead.weight().Value().unitIndex());
    EXPECT_EQ(0, lRead.height().Value().unitIndex());
}

TEST_F(PatientParametersTest, Completeness)
{
    struct Case {
        double kilograms, metres;
        bool complete;
    };
    // Only 70 kg with 1.75 m passes; a zero or negative weight, or a zero height, each leave the
    // profile incomplete.
    for (const Case& c : {Case{70, 1.75, true}, Case{0, 1.75, false}, Case{70, 0, false}, Case{-1, 1.75, false}}) {
        PatientParameters lProfile;
        lProfile.setWeight(PerishableGen<Mass>(Mass(c.kilograms, 0), DateTime()));
        lProfile.setHeight(PerishableGen<Length>(Length(c.metres, 0), DateTime()));
        EXPECT_EQ(c.complete, lProfile.isComplete()) << c.kilograms << " kg, " << c.metres << " m";
    }
    // Pounds and feet/inches count by their converted values.
    PatientParameters lImperial;
    lImperial.setWeight(PerishableGen<Mass>(Mass(150, 1), DateTime()));
    lImperial.setHeight(PerishableGen<Length>(Length(5.11, 3), DateTime()));
    EXPECT_TRUE(lImperial.isComplete());
    // A feet/inches height is stored in millimetres.
    const std::vector<std::uint8_t> lBytes = bytesOfWrite(lImperial);
    // Offsets 72 to 75 lie inside the height part, which begins at 60 after the 16, 8, 8 and 28
    // bytes of birth date, gender, ethnicity and weight.
    EXPECT_EQ("02 00 00 00", hexOf({lBytes.begin() + 72, lBytes.begin() + 76}));
}

TEST_F(PatientParametersTest, AbsentMembers)
{
    // Gender absent: its part shrinks to four bytes and the profile is not complete.
    std::string lHex = defaultProfile;
    // The first match is the gender part, since the birth date differs after its first four bytes;
    // its 25 characters (two four-byte groups) become one four-byte group, so 8 bytes shrink to 4.
    lHex.replace(lHex.find("01 00 00 00  00 00 00 00 "), 25, "00 00 00 00 ");
    MemorySource lSource(bytesOf(lHex));
    PatientParameters lProfile(lSource);
    ASSERT_TRUE(lSource.valid());
    // The shortened image is still read to its end, so the absent gender took only its four bytes.
    EXPECT_EQ(0u, lSource.remaining());
    EXPECT_FALSE(lProfile.gender().isDefined());
    lProfile.setWeight(PerishableGen<Mass>(Mass(70, 0), DateTime()));
    lProfile.setHeight(PerishableGen<Length>(Length(1.75, 0), DateTime()));
    // Weight and height are valid now, yet the missing gender alone keeps the profile incomplete.
    EXPECT_FALSE(lProfile.isComplete());
    // 101 less the four bytes of the absent gender value.
    EXPECT_EQ(97u, bytesOfWrite(lProfile).size());
    lProfile.setGender(OptionalGen<Gender>(Gender(Gender::FEMALE)));
    EXPECT_TRUE(lProfile.isComplete());
}

TEST_F(PatientParametersTest, AssignmentKeepsWhatTheSourceLacks)
{
    PatientParameters lTarget;
    // Ethnicity is set on the target so the assignment can be seen to keep it.
    lTarget.setEthnicity(OptionalGen<Ethnicity>(Ethnicity(Ethnicity::BLACK_AFRICAN)));
    // The default weight's stamp, taken before any assignment, to compare with after the weight is
    // replaced.
    const DateTime lOldStamp = lTarget.weight().stamp();

    // A profile read from a file without ethnicity, weight and height.
    const std::string lHex = "01 00 00 00  C4 07 01 00 02 00 00 00 00 00 00 00 "
                             "01 00 00 00  01 00 00 00 "
                             "00 00 00 00 "
                             "00 00 00 00  D1 07 01 00 01 00 00 00 00 00 00 00 "
                             "00 00 00 00  D1 07 01 00 01 00 00 00 00 00 00 00 "
                             "00 00 00 00 00 00 5E 40  00 00 00 00 "
                             "01";
    MemorySource lSource(bytesOf(lHex));
    const PatientParameters lFromFile(lSource);
    ASSERT_TRUE(lSource.valid());
    EXPECT_EQ(0u, lSource.remaining());
    // An empty message shows the assignment raises no assertion, even though three members are
    // absent in the source.
    EXPECT_EQ("", AssertionCapture::messageOf([&] { lTarget = lFromFile; }));

    EXPECT_EQ(Ethnicity::BLACK_AFRICAN, lTarget.ethnicity().Value().Value());
    EXPECT_EQ(Gender::FEMALE, lTarget.gender().Value().Value());
    EXPECT_EQ(1988, lTarget.dateOfBirth().Value().year());
    // The source's weight is absent, so the target's own defined weight stays.
    EXPECT_TRUE(lTarget.weight().isDefined());
    EXPECT_EQ(120.0, lTarget.pressure().convertToMmHg());
    // The last byte is the extension part, which the default image holds as none.
    EXPECT_EQ(0x01, bytesOfWrite(lTarget).back()) << "the extension link's presence is copied";

    // A defined weight replaces ours but keeps our stamp.
    fFakes.clock.setNow(DateTime(2020, 1, 1, 0, 0, 0));
    PatientParameters lOther;
    lOther.setWeight(PerishableGen<Mass>(Mass(80, 0), DateTime(1999, 1, 1, 0, 0, 0)));
    // The clock was moved first, so the kept stamp can be told apart both from a fresh stamp taken
    // now and from the 1999 stamp of the other profile's weight.
    lTarget = lOther;
    EXPECT_EQ(80.0, lTarget.weight().Value().convertToKilograms());
    EXPECT_TRUE(lTarget.weight().stamp().sameDate(lOldStamp));

    // The copy constructor copies presence flags and stamps as they are.
    const PatientParameters lCopy(lFromFile);
    EXPECT_FALSE(lCopy.ethnicity().isDefined());
    // Writing the copy gives back the very bytes it was read from.
    EXPECT_EQ(bytesOf(lHex), bytesOfWrite(lCopy));
}

TEST_F(PatientParametersTest, SetWeightNeedsADefinedValue)
{
    MemorySource lSource(bytesOf("00 00 00 00  D1 07 01 00 01 00 00 00 00 00 00 00"));
    // A perishable mass read from bytes marked absent, so it is not defined.
    const PerishableGen<Mass> lAbsent(lSource);
    PatientParameters lProfile;
    // setWeight checks definedness itself, and the assertion names OptionalGen's flag.
    const std::string lMessage = AssertionCapture::messageOf([&] { lProfile.setWeight(lAbsent); });
    EXPECT_TRUE(quarn::isAssertion(lMessage, "fDefined", "OptionalGen")) << lMessage;
}

// A profile cut anywhere leaves the source invalid, with no assertion.
TEST_F(PatientParametersTest, CutAtEveryOffset)
{
    const std::vector<std::uint8_t> lWhole = bytesOf(defaultProfile);
    // Every prefix from empty up to one byte short of the 101, in both size modes of the source.
    for (std::size_t lLength = 0; lLength < lWhole.size(); ++lLength) {
        for (bool lKnowsSize : {true, false}) {
            MemorySource lSource({lWhole.begin(), lWhole.begin() + static_cast<std::ptrdiff_t>(lLength)}, lKnowsSize);
            // The profile is built and destroyed inside the capture, so any assertion raised
            // during a short read would be caught.
            std::string lMessage = AssertionCapture::messageOf([&] { PatientParameters lProfile(lSource); });
            EXPECT_EQ("", lMessage) << "cut at " << lLength;
            EXPECT_FALSE(lSource.valid()) << "cut at " << lLength;
        }
    }
}
