/*
 * Tests a profile box with date of birth, gender, ethnicity, weight and height controls.
 * setPatientParameters fills the controls from a profile. getPatientParameters writes them back
 * into a profile the caller supplies, and isModified tracks changes made by the user. One helper
 * builds a profile with every optional item absent by writing raw values to a MemorySink and
 * reading them back. Another compares profiles by their serialized bytes. The fixture fixes the
 * fake clock, so stamps and today's date are known in advance, and counts OnProfileChange calls.
 */
#include "Common/View/TPatientProfile.h"

#include "Common/Model/PatientParameters.h"
#include "Common/View/TMeasurementEdit.h"
#include "Common/View/TNumberEdit.h"
#include "ControlTestSupport.h"
#include "Support/FakeConventions.h"
#include "Support/FakeDateTimeBridge.h"
#include "Support/MemorySink.h"
#include "Support/MemorySource.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QTest>

#include <algorithm>
#include <gtest/gtest.h>

using namespace quarn;

namespace {

// A profile as a file may hold it: every optional item absent.
PatientParameters absentProfile()
{
    // The values must follow the order in which the PatientParameters constructor reads them.
    // valid() fails the test if the source ends up invalid after that read.
    MemorySink lSink;
    for (int i = 0; i < 3; ++i)
        lSink.writeInt(0);
    for (int i = 0; i < 2; ++i) {
        lSink.writeInt(0);
        DateTime(2001, 2, 3, 4, 5, 6).write(lSink);
    }
    Pressure(120, 0).write(lSink);
    NullStreamer().write(lSink);
    MemorySource lSource(lSink.bytes());
    PatientParameters lProfile(lSource);
    EXPECT_TRUE(lSource.valid());
    return lProfile;
}

std::string fields(const DateTime& pDate)
{
    // The fields are unpadded and include the time, so midnight shows as 0:0:0 and a kept time of
    // day would be visible.
    return std::to_string(pDate.year()) + "-" + std::to_string(pDate.month()) + "-" + std::to_string(pDate.day()) +
           " " + std::to_string(pDate.hour()) + ":" + std::to_string(pDate.minute()) + ":" +
           std::to_string(pDate.second());
}

std::vector<std::uint8_t> bytesOf(const PatientParameters& pProfile)
{
    // Comparing serialized bytes catches any item written back, including ones the getters would
    // not show.
    MemorySink lSink;
    pProfile.write(lSink);
    return lSink.bytes();
}

class TPatientProfileTest : public ::testing::Test {
protected:
    MessageFakes messages;
    FakeConventions conventions;
    FakeDateTimeBridge clock{DateTime(2003, 3, 5, 14, 30, 15)};
    LocaleScope locale{"en_US"};
    TPatientProfile box;
    int changes = 0;

    void SetUp() override
    {
        box.OnProfileChange = [this](QObject* pSender) {
            EXPECT_EQ(pSender, &box);
            ++changes;
        };
    }

    PatientParameters fullProfile()
    {
        // Every item is defined. Weight and height carry stamps older than the fake clock, which
        // lets the tests tell kept stamps from new ones.
        PatientParameters lProfile;
        lProfile.setDateOfBirth(OptionalGen<DateOfBirth>(DateOfBirth(DateTime(1960, 7, 8, 9, 10, 11))));
        lProfile.setGender(OptionalGen<Gender>(Gender(Gender::FEMALE)));
        lProfile.setEthnicity(OptionalGen<Ethnicity>(Ethnicity(Ethnicity::BLACK_AFRICAN)));
        lProfile.setWeight(PerishableGen<Mass>(Mass(70, 0), DateTime(2002, 1, 1, 0, 0, 0)));
        lProfile.setHeight(PerishableGen<Length>(Length(1.75, 0), DateTime(2002, 1, 1, 0, 0, 0)));
        lProfile.setPressure(Pressure(101, 0));
        return lProfile;
    }

    static void pick(QComboBox& pCombo, int pIndex)
    {
        // The focus comes first so the key clicks reach the combo. With no row chosen, Home
        // selects row 0 before the arrows walk one row at a time.
        pCombo.setFocus();
        if (pCombo.currentIndex() < 0)
            QTest::keyClick(&pCombo, Qt::Key_Home);
        while (pCombo.currentIndex() < pIndex)
            QTest::keyClick(&pCombo, Qt::Key_Down);
        while (pCombo.currentIndex() > pIndex)
            QTest::keyClick(&pCombo, Qt::Key_Up);
    }
};

TEST_F(TPatientProfileTest, ShowsAProfileAndHandsItBack)
{
    box.setPatientParameters(fullProfile());
    EXPECT_FALSE(box.isModified());
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(box.edtDateOfBirth->date(), QDate(1960, 7, 8));
    EXPECT_EQ(box.cmbGender->currentText(), "Female");
    EXPECT_EQ(box.cmbEthnicity->currentIndex(), Ethnicity::BLACK_AFRICAN);
    EXPECT_EQ(box.measureWeight->edtValue->text(), "70.00");
    EXPECT_EQ(box.measureHeight->edtValue->text(), "1.75");

    PatientParameters lBack = absentProfile();
    box.getPatientParameters(lBack);
    ASSERT_TRUE(lBack.dateOfBirth().isDefined());
    const DateTime& lBorn = lBack.dateOfBirth().Value();
    // The box keeps whole days, so the time given with the birth date comes back as midnight.
    EXPECT_EQ(fields(lBorn), "1960-7-8 0:0:0") << "whole days";
    EXPECT_EQ(lBack.gender().Value().Value(), Gender::FEMALE);
    EXPECT_EQ(lBack.ethnicity().Value().Value(), Ethnicity::BLACK_AFRICAN);
    EXPECT_EQ(lBack.weight().Value().value(), 70.0);
    // lBack has no weight, so the one handed back gets the clock's time as its stamp.
    EXPECT_EQ(fields(lBack.weight().stamp()), "2003-3-5 14:30:15") << "stamped now when first set";
    EXPECT_EQ(lBack.height().Value().value(), 1.75);
    // The box does not show pressure, so the pressure from setPatientParameters replaces the 120
    // already in lBack.
    EXPECT_EQ(lBack.pressure().value(), 101.0) << "the kept pressure";
}

TEST_F(TPatientProfileTest, ImperialLocaleHandsBackTheGivenKilogramsUntilEdited)
{
    conventions.setImperial(true);
    box.setPatientParameters(fullProfile());
    EXPECT_EQ(box.measureWeight->cmbUnitType->currentText(), "pounds");
    PatientParameters lBack = fullProfile(); // stamped at the clock's time
    // The clock moves on before the read. The stamp handed back is still the one taken when the
    // profile was set, not the later time.
    clock.setNow(DateTime(2004, 1, 1, 0, 0, 0));
    box.getPatientParameters(lBack);
    EXPECT_EQ(lBack.weight().Value().value(), 70.0);
    EXPECT_EQ(lBack.weight().Value().unitIndex(), 0);
    EXPECT_EQ(fields(lBack.weight().stamp()), "2003-3-5 14:30:15") << "a stamp is kept once set";

    box.measureWeight->edtValue->selectAll();
    // Once the user types, the weight comes back in pounds, at unit index 1.
    QTest::keyClicks(box.measureWeight->edtValue, QStringLiteral("150"));
    EXPECT_TRUE(box.isModified());
    box.getPatientParameters(lBack);
    EXPECT_EQ(lBack.weight().Value().value(), 150.0);
    EXPECT_EQ(lBack.weight().Value().unitIndex(), 1);
}

TEST_F(TPatientProfileTest, AbsentItemsShowEmptyAndStayAbsentUnlessFilledIn)
{
    const PatientParameters lGiven = absentProfile();
    box.setPatientParameters(lGiven);
    EXPECT_EQ(box.cmbGender->currentIndex(), -1);
    EXPECT_EQ(box.cmbEthnicity->currentIndex(), -1);
    EXPECT_EQ(box.measureWeight->edtValue->text(), "");
    EXPECT_EQ(box.measureHeight->edtValue->text(), "");
    EXPECT_EQ(box.edtDateOfBirth->text().trimmed(), "");

    PatientParameters lBack = absentProfile();
    box.getPatientParameters(lBack);
    // Reading back into an absent profile leaves its bytes unchanged, so empty controls write
    // nothing.
    EXPECT_EQ(bytesOf(lBack), bytesOf(lGiven)) << "nothing stored that was not given";

    // Filled in by the user, an item is handed back.
    pick(*box.cmbGender, Gender::FEMALE);
    box.measureHeight->edtValue->selectAll();
    QTest::keyClicks(box.measureHeight->edtValue, QStringLiteral("1.8"));
    EXPECT_TRUE(box.isModified());
    box.getPatientParameters(lBack);
    ASSERT_TRUE(lBack.gender().isDefined());
    EXPECT_EQ(lBack.gender().Value().Value(), Gender::FEMALE);
    ASSERT_TRUE(lBack.height().isDefined());
    EXPECT_EQ(lBack.height().Value().value(), 1.8);
    // Only the two items the user filled in become defined. The height gets the clock's time as
    // its stamp.
    EXPECT_EQ(fields(lBack.height().stamp()), "2003-3-5 14:30:15") << "stamped now";
    EXPECT_FALSE(lBack.weight().isDefined());
    EXPECT_FALSE(lBack.dateOfBirth().isDefined());
    EXPECT_FALSE(lBack.ethnicity().isDefined());
}

TEST_F(TPatientProfileTest, EveryUserChangeSetsTheModifiedFlag)
{
    const std::function<void()> lChanges[] = {
        [&] { pick(*box.cmbGender, Gender::MALE); },
        [&] { pick(*box.cmbEthnicity, 2); },
        [&] { box.edtDateOfBirth->setDate(QDate(1970, 1, 2)); },
        [&] {
            box.measureWeight->edtValue->selectAll();
            QTest::keyClicks(box.measureWeight->edtValue, QStringLiteral("8"));
        },
        [&] { pick(*box.measureHeight->cmbUnitType, 1); },
    };
    int lIndex = 0;
    for (const auto& lChange : lChanges) {
        // Each change starts from a freshly set profile, so that change alone sets the flag.
        box.setPatientParameters(fullProfile());
        ASSERT_FALSE(box.isModified());
        lChange();
        EXPECT_TRUE(box.isModified()) << "change " << lIndex;
        box.clearModified();
        EXPECT_FALSE(box.isModified());
        ++lIndex;
    }
    // Five user changes give five notifications; setPatientParameters and clearModified add none.
    EXPECT_EQ(changes, 5);
}

TEST_F(TPatientProfileTest, ReadOnlyLeavesTheUnitListsUsable)
{
    box.setPatientParameters(fullProfile());
    // Read-only disables the choice controls and makes the numbers read-only, but leaves the unit
    // lists enabled for viewing in another unit.
    box.SetReadOnly(true);
    EXPECT_FALSE(box.cmbGender->isEnabled());
    EXPECT_FALSE(box.cmbEthnicity->isEnabled());
    EXPECT_FALSE(box.edtDateOfBirth->isEnabled());
    EXPECT_TRUE(box.measureWeight->edtValue->isReadOnly());
    EXPECT_TRUE(box.measureHeight->edtValue->isReadOnly());
    EXPECT_TRUE(box.measureWeight->cmbUnitType->isEnabled());
    box.SetReadOnly(false);
    EXPECT_TRUE(box.cmbGender->isEnabled());
    EXPECT_FALSE(box.measureWeight->edtValue->isReadOnly());
}

TEST_F(TPatientProfileTest, ANewBoxShowsTodayAndDefaults)
{
    EXPECT_EQ(box.grpProfile->title(), "Profile");
    const auto& lAsked = messages.localization.asked();
    EXPECT_NE(std::find(lAsked.begin(), lAsked.end(), "Date of birth:"), lAsked.end()) << "labels are translated";
    // A new box shows the clock's day, and no later date can be chosen.
    EXPECT_EQ(box.edtDateOfBirth->date(), QDate(2003, 3, 5));
    EXPECT_EQ(box.edtDateOfBirth->maximumDate(), QDate(2003, 3, 5));
    EXPECT_EQ(box.cmbGender->count(), 2);
    EXPECT_EQ(box.cmbEthnicity->count(), 8);
    EXPECT_FALSE(box.isModified());
    PatientParameters lBack = absentProfile();
    box.getPatientParameters(lBack);
    EXPECT_FALSE(lBack.gender().isDefined()) << "no gender chosen, none written";
    // With no gender chosen, none is written. The date of birth, though, is always written, as the
    // shown day at 0:0:0.
    EXPECT_EQ(fields(lBack.dateOfBirth().Value()), "2003-3-5 0:0:0");
}

} // namespace
