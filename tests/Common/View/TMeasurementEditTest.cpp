/*
 * Tests a measurement editor that pairs a number edit with a unit drop-down. Setting a measurement
 * shows it in the preferred unit, and picking another unit converts the shown number. The getters
 * hand back the given measurement until the user types, and after that they hand back what was
 * typed. The fixture holds the message, convention, clock and locale fakes next to the edit and
 * counts OnChange calls. Its helpers drive the unit list with arrow keys and overwrite the number
 * by typing, so every change takes the same keyboard path a user would.
 */
#include "Common/View/TMeasurementEdit.h"

#include "Common/Model/Flow.h"
#include "Common/Model/Length.h"
#include "Common/Model/Mass.h"
#include "Common/Model/Volume.h"
#include "Common/View/TNumberEdit.h"
#include "ControlTestSupport.h"
#include "Support/AssertionCapture.h"
#include "Support/CoreFakes.h"

#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace quarn;

namespace {

// The fakes and the locale are declared before the edit, so C++ builds them first and destroys
// them last; the edit finds them in place for its whole life.
class TMeasurementEditTest : public ::testing::Test {
protected:
    MessageFakes messages; // with the translation
    FakeConventions conventions;
    FakeDateTimeBridge clock;
    LocaleScope locale{"en_US"};
    TMeasurementEdit edit;
    // Counts OnChange calls. Tests compare it exactly, so a conversion that fires twice, or not at
    // all, shows up.
    int changes = 0;

    void SetUp() override
    {
        // Checks that the sender is the composite edit itself and not one of its inner widgets.
        edit.OnChange = [this](QObject* pSender) {
            EXPECT_EQ(pSender, &edit);
            ++changes;
        };
    }

    // The user picks a unit with the keyboard, as in a closed drop-down list.
    void pick(const char* pUnit)
    {
        // Each key press moves one row, so a jump of two rows passes the row between and converts
        // twice, as a user walking a closed list would. From metres to millimetres, for example,
        // the list stops on centimetres.
        const int lTarget = edit.cmbUnitType->findText(QString::fromLatin1(pUnit));
        // A fatal assertion here leaves only this helper, so the calling test goes on and reports
        // its own failures for the missing unit.
        ASSERT_GE(lTarget, 0) << pUnit;
        while (edit.cmbUnitType->currentIndex() < lTarget)
            QTest::keyClick(edit.cmbUnitType, Qt::Key_Down);
        while (edit.cmbUnitType->currentIndex() > lTarget)
            QTest::keyClick(edit.cmbUnitType, Qt::Key_Up);
    }
    void typeNumber(const char* pText)
    {
        // Selecting everything first makes the typed text replace the old number instead of being
        // inserted into it.
        edit.edtValue->selectAll();
        QTest::keyClicks(edit.edtValue, QString::fromLatin1(pText));
    }
    QString shown() const { return edit.edtValue->text(); }
};

// Here 70 kg shows as 154.3 lb, that is 70 × 2.20462 ≈ 154.32 cut to one place. Switching units
// back and forth only changes the shown text; the measurement handed back stays the given 70 kg at
// unit index 0.
TEST_F(TMeasurementEditTest, ShowsThePreferredUnitAndHandsBackTheGivenMeasurement)
{
    conventions.setImperial(true);
    edit.setMeasurement(Mass(70, 0));
    EXPECT_EQ(edit.cmbUnitType->currentText(), "pounds");
    EXPECT_EQ(shown(), "154.3");
    for (int i = 0; i < 3; ++i) {
        pick("kilograms");
        EXPECT_EQ(shown(), "70.00");
        pick("pounds");
        EXPECT_EQ(shown(), "154.3");
    }
    // Three round trips of two picks each make six picks, and the count shows one OnChange per
    // pick.
    EXPECT_EQ(changes, 6);
    const Mass& lMass = edit.getMass();
    EXPECT_EQ(lMass.value(), 70.0);
    EXPECT_EQ(lMass.unitIndex(), 0);

    typeNumber("160");
    // Each keystroke may fire a change, so only an increase is checked.
    EXPECT_GT(changes, 6);
    // Here 160 lb is 160 × 0.45359 ≈ 72.57 kg. Once the user has typed, the typed pounds are kept,
    // so repeated conversion cannot wander away from 160.
    for (int i = 0; i < 3; ++i) {
        pick("kilograms");
        EXPECT_EQ(shown(), "72.57");
        pick("pounds");
    }
    EXPECT_EQ(edit.getMass().value(), 160.0) << "no drift from converting back and forth";
    EXPECT_EQ(edit.getMass().unitIndex(), 1);
}

// Typing 1234 mm shows 1.23 in metres, which keeps two places. Centimetres then show 123.4 rather
// than 123.0, so they are converted from the typed millimetres and not from the rounded metres.
// Going back to millimetres gives exactly 1234 again.
TEST_F(TMeasurementEditTest, AFinerUnitComesBackFromItsCopyAfterACoarserOne)
{
    edit.setMeasurement(Length(0.7, 0));
    pick("millimetres");
    typeNumber("1234");
    pick("metres");
    EXPECT_EQ(shown(), "1.23");
    pick("centimetres");
    EXPECT_EQ(shown(), "123.4");
    pick("millimetres");
    EXPECT_EQ(edit.getLength().value(), 1234.0);
    EXPECT_EQ(edit.getLength().unitIndex(), 2);
}

TEST_F(TMeasurementEditTest, ARefusedNumberIsNotConverted)
{
    edit.setMeasurement(Mass(70, 0));
    // DoEnter and DoExit run the number edit's arrival and leaving steps, and the leaving step is
    // where the range is checked.
    edit.edtValue->DoEnter();
    typeNumber("2000");
    edit.edtValue->DoExit();
    ASSERT_EQ(messages.errors().size(), 1u);
    EXPECT_EQ(messages.errors()[0],
              "The value '2000.00' is greater than the maximum allowed value '999.00'. Please enter a valid value");
    // The refused 2000 is replaced by the number held on arrival. It is that restored 70 kg which
    // is converted to 154.3 lb.
    EXPECT_EQ(shown(), "70.00");
    pick("pounds");
    EXPECT_EQ(shown(), "154.3");
    EXPECT_EQ(edit.getMass().unitIndex(), 1);
    // Once a unit is picked after a refusal, the measurement is the shown number in pounds, not
    // the given 70 kg.
    EXPECT_NEAR(edit.getMass().value(), 154.3, 1e-9) << "the shown number is what the edit holds";
}

TEST_F(TMeasurementEditTest, DisplayFormatsFollowTheUnit)
{
    const struct {
        const char* unit;
        const char* format;
        unsigned short places;
    } lCases[] = {
        {"metres", "#####0.00", 2}, {"centimetres", "######0.0", 1},
        {"millimetres", "######0", 0}, {"feet/inches", "#####0.00", 2},
    };
    edit.setMeasurement(Length(1.5, 0));
    for (const auto& c : lCases) {
        pick(c.unit);
        EXPECT_EQ(edit.edtValue->DisplayFormat(), c.format) << c.unit;
        EXPECT_EQ(edit.edtValue->DecimalPlaces(), c.places) << c.unit;
    }
    // 1.5 m is about 59.06 inches, which is 4 feet and 11.06 inches. In this unit the fraction
    // places carry whole inches, so the edit shows 4.11.
    EXPECT_EQ(shown(), "4.11") << "1.5 m is 4 feet 11 inches";
    edit.setMeasurement(Mass(1, 0));
    EXPECT_EQ(edit.edtValue->DisplayFormat(), "##0.00");
    pick("pounds");
    EXPECT_EQ(edit.edtValue->DisplayFormat(), "##0.0");
}

TEST_F(TMeasurementEditTest, LimitsComeFromTheFinestUnit)
{
    // The limits are given in the finest unit, millilitres here. At unit index 0 they appear a
    // thousand times smaller, so 4000 and 12000 become 4 and 12.
    edit.SetMinValue(4000);
    edit.SetMaxValue(12000);
    edit.setMeasurement(Volume(5, 0));
    EXPECT_EQ(edit.edtValue->MinIntegralValue(), 4.0);
    EXPECT_EQ(edit.edtValue->MaxIntegralValue(), 12.0);
    pick("millilitres");
    EXPECT_EQ(edit.edtValue->MinIntegralValue(), 4000.0);
    EXPECT_EQ(edit.edtValue->MaxIntegralValue(), 12000.0);

    edit.SetMinValue(-15000);
    edit.SetMaxValue(-5000);
    // Negative limits scale the same way: -15000 and -5000 become -15 and -5.
    edit.setMeasurement(Flow(-7, 0));
    EXPECT_EQ(edit.edtValue->MinIntegralValue(), -15.0);
    EXPECT_EQ(edit.edtValue->MaxIntegralValue(), -5.0);

    // Without limits: 0 and the unit's own maximum.
    TMeasurementEdit lFree;
    lFree.setMeasurement(Mass(1, 0));
    EXPECT_EQ(lFree.edtValue->MinIntegralValue(), 0.0);
    EXPECT_EQ(lFree.edtValue->MaxIntegralValue(), 999.0);
    EXPECT_EQ(lFree.edtValue->MaxFractionalValue(), 99);
}

TEST_F(TMeasurementEditTest, EmptyNumberAndClear)
{
    edit.setMeasurement(Length(2, 0));
    // After clear, picking a unit finds no number to convert, so no OnChange fires and the unit
    // index stays 0.
    edit.clear();
    pick("centimetres");
    EXPECT_EQ(changes, 0) << "an empty number converts nothing";
    EXPECT_EQ(edit.getLength().unitIndex(), 0);
    EXPECT_EQ(edit.getLength().value(), 0.0) << "the number's last value, 0 after the clear";

    // Setting 0 in the unit that is already shown leaves the cleared, empty text as it was.
    edit.setMeasurement(Length(0, 0));
    EXPECT_EQ(shown(), "") << "0 in the unit already shown changes nothing";

    edit.setMeasurement(Length(2, 0));
    edit.edtValue->selectAll();
    // Backspacing the number away empties only the text; the held measurement of 2 is still what
    // the getter returns.
    QTest::keyClick(edit.edtValue, Qt::Key_Backspace);
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(edit.getLength().value(), 2.0) << "emptying the number keeps the measurement";

    conventions.setImperial(true);
    edit.setMeasurement(Mass(70, 0));
    edit.clear();
    EXPECT_EQ(edit.getMass().value(), 70.0) << "the given measurement is still held";
    EXPECT_EQ(edit.getMass().unitIndex(), 0);
}

TEST_F(TMeasurementEditTest, LeftOutUnitShiftsNoIndex)
{
    // Unit 1 is centimetres, so only three rows remain. Millimetres keeps unit index 2 while
    // sitting in row 1, which means combo rows and unit indices differ.
    edit.excludeUnit(1);
    edit.setMeasurement(Length(1.5, 0));
    ASSERT_EQ(edit.cmbUnitType->count(), 3);
    EXPECT_EQ(edit.cmbUnitType->currentText(), "metres");
    pick("millimetres");
    EXPECT_EQ(shown(), "1500");
    typeNumber("1600");
    EXPECT_EQ(edit.getLength().unitIndex(), 2);
    EXPECT_EQ(edit.getLength().value(), 1600.0);
}

TEST_F(TMeasurementEditTest, ReadOnlyKeepsTheUnitListUsable)
{
    edit.setMeasurement(Mass(2, 0));
    // Only the number becomes read-only. The unit list still converts, so 2 kg shows as 4.4 lb,
    // but typed digits are ignored.
    edit.SetReadOnly(true);
    EXPECT_TRUE(edit.edtValue->isReadOnly());
    pick("pounds");
    EXPECT_EQ(shown(), "4.4");
    typeNumber("9");
    EXPECT_EQ(shown(), "4.4");
}

TEST_F(TMeasurementEditTest, LayoutFollowsTheWidth)
{
    edit.show();
    edit.resize(300, 22);
    // The combo sits at the width minus its own width of 120 minus a gap of 2, and the number edit
    // ends a further 12 pixels to the left of it.
    EXPECT_EQ(edit.cmbUnitType->x(), 300 - 120 - 2);
    EXPECT_EQ(edit.edtValue->width(), 300 - 120 - 2 - 12);
    edit.resize(132, 22); // 132 - 120 - 2 = 10: too narrow, nothing moves
    EXPECT_EQ(edit.cmbUnitType->x(), 178);
    edit.SetComboBoxWidth(100);
    // Narrowing the combo to 100 lets the stored width of 132 apply: 132 - 100 - 2 = 30.
    EXPECT_EQ(edit.cmbUnitType->x(), 30);
}

TEST_F(TMeasurementEditTest, NoMeasurementYetIsABrokenRule)
{
    AssertionCapture lCapture;
    TMeasurementEdit lEmpty;
    // Asking for the measurement before one was ever set breaks a rule. AssertionCapture turns the
    // failed assertion into a message, and the test checks that the message names the field and
    // the class.
    EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([&] { lEmpty.getMeasurement(); }), "fCurrentValue",
                            "MeasurementEdit"));
    QTest::keyClicks(lEmpty.edtValue, QStringLiteral("5")); // typing before a measurement is no failure
}

} // namespace
