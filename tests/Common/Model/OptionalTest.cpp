/*
 * Tests the streamed optional wrappers by writing them to and reading them from in-memory byte
 * buffers compared as hex strings. OptionalGen writes a four-byte presence flag followed by the
 * value only when it is present. PerishableGen adds a time stamp that is streamed whether or not a
 * value is present. StreamerGen holds an optional extension record behind a one-byte link, and a
 * NullStreamer ends the chain. The tests also check read positions, deep copies, how assignment
 * treats an absent source, and the assertion raised when an absent value is read.
 */
#include "Common/Model/DateOfBirth.h"
#include "Common/Model/Gender.h"
#include "Common/Model/Mass.h"
#include "Common/Model/NullStreamer.h"
#include "Common/Model/OptionalGen.h"
#include "Common/Model/PerishableGen.h"
#include "Common/Model/StreamerGen.h"

#include "Support/AssertionCapture.h"
#include "Support/Bytes.h"
#include "Support/CoreFakes.h"
#include "Support/MemorySink.h"
#include "Support/MemorySource.h"

#include <gtest/gtest.h>

using quarn::AssertionCapture;
using quarn::bytesOf;
using quarn::hexOf;
using quarn::isAssertion;
using quarn::MemorySink;
using quarn::MemorySource;

namespace {

// Writes the value through quarn::writtenBytes and renders the bytes as hex, so expectations can
// be plain strings.
template <class T>
std::string hexOfWrite(const T& pValue) { return hexOf(quarn::writtenBytes(pValue)); }

// An extension record as later formats add them: fields, then its own link.
struct Extension1 {
    explicit Extension1(std::int32_t pField) : fField(pField) {}
    // Members are initialised in declaration order, so fField is read before fLink. Swapping the
    // two declarations would change the read order and break the layout that write produces.
    explicit Extension1(Source& pSource) : fField(pSource.readInt()), fLink(pSource) {}
    void write(Sink& pSink) const
    {
        pSink.writeInt(fField);
        fLink.write(pSink);
    }
    std::int32_t fField;
    NullStreamer fLink;
};

const DateTime stampA(2003, 3, 5, 14, 30, 15);
// Expected bytes for stampA, appended wherever a stamp is streamed.
const char* const stampABytes = "D3 07 03 00 05 00 0E 00 1E 00 0F 00";

} // namespace

TEST(OptionalGen, Layouts)
{
    EXPECT_EQ("01 00 00 00 01 00 00 00", hexOfWrite(OptionalGen<Gender>(Gender(1))));
    // An absent value writes only the four-byte flag.
    EXPECT_EQ("00 00 00 00", hexOfWrite(OptionalGen<Gender>()));
    EXPECT_EQ(std::string("01 00 00 00 ") + stampABytes, hexOfWrite(OptionalGen<DateOfBirth>(DateOfBirth(stampA))));

    MemorySource lAbsent(bytesOf("00 00 00 00"));
    EXPECT_FALSE(OptionalGen<Gender>(lAbsent).isDefined());
    // Reading an absent value consumes just the flag.
    EXPECT_EQ(4u, lAbsent.position());

    // Any non-zero flag is presence; it is written back as 1.
    MemorySource lSeven(bytesOf("07 00 00 00 01 00 00 00"));
    const OptionalGen<Gender> lRead(lSeven);
    ASSERT_TRUE(lRead.isDefined());
    EXPECT_EQ(1, lRead.Value().Value());
    // The flag read as 7 is written back as 1, as the comment above states.
    EXPECT_EQ("01 00 00 00 01 00 00 00", hexOfWrite(lRead));
}

TEST(OptionalGen, SetAssignAndCopy)
{
    OptionalGen<Gender> lPresent(Gender(1));
    // Assigning an absent OptionalGen leaves the receiver's value in place.
    lPresent = OptionalGen<Gender>();
    EXPECT_EQ(1, lPresent.Value().Value()) << "an absent source never clears the receiver";

    OptionalGen<Gender> lAbsent;
    lAbsent = lPresent;
    ASSERT_TRUE(lAbsent.isDefined());
    lPresent.set(Gender(0));
    EXPECT_EQ(1, lAbsent.Value().Value()) << "copies are deep";

    const OptionalGen<Gender> lCopy(lPresent);
    lPresent.Value() = Gender(1);
    EXPECT_EQ(0, lCopy.Value().Value());

    // Setting a value from its own contents keeps it intact.
    lPresent.set(lPresent.Value());
    EXPECT_EQ(1, lPresent.Value().Value());

    // Reading Value() of an absent OptionalGen fails the "fDefined" check.
    const std::string lMessage = AssertionCapture::messageOf([] { OptionalGen<Gender>().Value(); });
    EXPECT_TRUE(isAssertion(lMessage, "fDefined", "OptionalGen")) << lMessage;
}

TEST(PerishableGen, StampIsAlwaysStreamed)
{
    quarn::CoreFakes lFakes;
    EXPECT_EQ(std::string("01 00 00 00 00 00 00 00 00 20 52 40 00 00 00 00 ") + stampABytes,
              hexOfWrite(PerishableGen<Mass>(Mass(72.5, 0), stampA)));

    MemorySource lSource(bytesOf(std::string("00 00 00 00 ") + stampABytes));
    const PerishableGen<Mass> lAbsent(lSource);
    EXPECT_FALSE(lAbsent.isDefined());
    // Even an absent PerishableGen reads its stamp: the four flag bytes plus twelve stamp bytes
    // make sixteen.
    EXPECT_EQ(16u, lSource.position());
    EXPECT_EQ(std::string("00 00 00 00 ") + stampABytes, hexOfWrite(lAbsent));
}

TEST(PerishableGen, StampFollowsTheFirstSetOnly)
{
    quarn::CoreFakes lFakes(false, DateTime(2010, 1, 2, 3, 4, 5));
    const DateTime lOld(2001, 1, 1, 0, 0, 0);
    PerishableGen<Mass> lWeight(Mass(70, 0), lOld);
    lWeight.set(Mass(80, 0));
    EXPECT_TRUE(lWeight.stamp().sameDate(lOld)) << "replacing a present value keeps the stamp";
    EXPECT_EQ(80, lWeight.Value().value());

    MemorySource lSource(bytesOf("00 00 00 00 D1 07 01 00 01 00 00 00 00 00 00 00"));
    PerishableGen<Mass> lAbsent(lSource);
    lAbsent.set(Mass(60, 0));
    EXPECT_TRUE(lAbsent.stamp().sameDate(DateTime(2010, 1, 2, 0, 0, 0))) << "first set stamps now";
    // The second equals 5, so the whole current time is stored, not just the date.
    EXPECT_EQ(5, lAbsent.stamp().second());

    // Assignment takes the value, not the source's stamp.
    PerishableGen<Mass> lOther(Mass(90, 0), DateTime(1999, 9, 9, 9, 9, 9));
    lWeight = lOther;
    EXPECT_EQ(90, lWeight.Value().value());
    EXPECT_TRUE(lWeight.stamp().sameDate(lOld));
    // A copy takes both.
    const PerishableGen<Mass> lCopy(lOther);
    EXPECT_EQ(1999, lCopy.stamp().year());

    MemorySource lAbsentSource(bytesOf("00 00 00 00 D1 07 01 00 01 00 00 00 00 00 00 00"));
    const PerishableGen<Mass> lNothing(lAbsentSource);
    const std::string lMessage = AssertionCapture::messageOf([&] { lWeight = lNothing; });
    EXPECT_TRUE(isAssertion(lMessage, "fDefined", "OptionalGen")) << lMessage;
}

TEST(StreamerGen, ExtensionChain)
{
    // Old file: the link is 0, nothing more is read.
    MemorySource lOld(bytesOf("00 FF"));
    const StreamerGen<Extension1> lNone(lOld);
    EXPECT_FALSE(lNone.hasValue());
    // The FF after the zero link is never read, so an older file stops at its link.
    EXPECT_EQ(1u, lOld.position());
    EXPECT_EQ("00", hexOfWrite(lNone));

    // New file: 1, the extension's field, its closing link.
    MemorySource lNew(bytesOf("01 2A 00 00 00 00"));
    const StreamerGen<Extension1> lSome(lNew);
    ASSERT_TRUE(lSome.hasValue());
    EXPECT_EQ(42, lSome.value().fField);
    // Six bytes are read: the link, the four-byte field and the extension's own zero link.
    EXPECT_EQ(6u, lNew.position());
    EXPECT_EQ("01 2A 00 00 00 00", hexOfWrite(lSome));

    StreamerGen<Extension1> lCopy(lSome);
    lCopy.set(Extension1(7));
    EXPECT_EQ(42, lSome.value().fField) << "copies are deep";
    // Unlike OptionalGen, assigning an absent StreamerGen does clear the receiver.
    lCopy = lNone;
    EXPECT_FALSE(lCopy.hasValue());

    const std::string lMessage = AssertionCapture::messageOf([&] { lNone.value(); });
    EXPECT_TRUE(isAssertion(lMessage, "hasValue()", "StreamerGen")) << lMessage;
}

TEST(NullStreamer, ClosesAChain)
{
    EXPECT_EQ("00", hexOfWrite(NullStreamer()));
    MemorySource lSource(bytesOf("01 01"));
    // The 01 marks it present, but its empty payload reads nothing, so the second byte stays
    // unread.
    const NullStreamer lRead(lSource);
    EXPECT_TRUE(lRead.hasValue());
    EXPECT_EQ(1u, lSource.position()) << "its payload reads nothing";
    EXPECT_EQ("01", hexOfWrite(lRead));
    // A copy keeps the presence, so it writes 01 again.
    EXPECT_EQ("01", hexOfWrite(NullStreamer(lRead)));
    const std::string lMessage = AssertionCapture::messageOf([] { NullStreamer().value(); });
    EXPECT_TRUE(isAssertion(lMessage, "hasValue()", "StreamerGen")) << lMessage;
}
