/*
 * Exercises the three static bridges, whose static calls forward to one registered instance.
 * Constructing a fake registers it, and destroying it clears the registration, so the fakes alive
 * in a test decide who answers. A call with no instance, or a second instance made while one is
 * registered, trips an assertion, which AssertionCapture turns into message text.
 */
#include "Common/Model/Conventions.h"
#include "Common/Model/DateTimeBridge.h"
#include "Common/Model/LocalizationBridge.h"

#include "Support/AssertionCapture.h"
#include "Support/CoreFakes.h"

#include <gtest/gtest.h>

#include <memory>

using quarn::AssertionCapture;
using quarn::isAssertion;

TEST(Bridges, StaticOperationsForwardToTheRegisteredInstance)
{
    // With true here, usesImperialUnits reports true, and now() returns the given moment, whose
    // second of 9 is checked below; an untranslated word passes through unchanged.
    quarn::CoreFakes lFakes(true, DateTime(2026, 3, 7, 8, 5, 9));
    lFakes.localization.addTranslation("Male", "Mann");
    lFakes.clock.setMilliseconds(12.5);

    EXPECT_TRUE(Conventions::usesImperialUnits());
    EXPECT_EQ("dd/mm/yyyy", Conventions::shortDateFormat());
    EXPECT_EQ("Mann", LocalizationBridge::translate("Male"));
    EXPECT_EQ("Female", LocalizationBridge::translate("Female"));
    EXPECT_EQ(9, DateTimeBridge::now().second());
    EXPECT_EQ("07 March 2026 08:05:09", DateTimeBridge::format(DateTimeBridge::now(), "dd mmmm yyyy hh:mm:ss"));
    EXPECT_EQ(12.5, DateTimeBridge::milliseconds());
    // Serials count days: 1900-01-01 is 2.0, and 0.25 is a quarter of a day, so fromSerial gives
    // hour 6.
    EXPECT_EQ(2.0, DateTimeBridge::toSerial(DateTime(1900, 1, 1, 0, 0, 0)));
    EXPECT_EQ(6, DateTimeBridge::fromSerial(0.25).hour());
    // Two equal dates differ by zero years, months and days, so the sum of the parts is 0.
    const DateTime lNone = DateTimeBridge::difference(DateTime(2003, 3, 5, 0, 0, 0), DateTime(2003, 3, 5, 0, 0, 0));
    EXPECT_EQ(0, lNone.year() + lNone.month() + lNone.day());
}

TEST(Bridges, SecondInstanceAndMissingInstanceAreBrokenRules)
{
    struct Case {
        const char* file;
        const char* missingText;
        // make returns the fake behind a type-erased owner, so the three fake types fit one table.
        std::function<std::unique_ptr<void, void (*)(void*)>()> make;
        std::function<void()> call;
    };
    // Wraps a fake pointer with a deleter that casts back to the fake's own type, so the right
    // destructor runs. The inner lambda captures nothing, so it converts to the plain function
    // pointer that the holder type needs.
    auto lHold = [](auto* p) {
        return std::unique_ptr<void, void (*)(void*)>(p, [](void* q) {
            delete static_cast<std::remove_pointer_t<decltype(p)>*>(q);
        });
    };
    const Case lCases[] = {
        {"Conventions", "fInstance", [&] { return lHold(new quarn::FakeConventions); },
         [] { Conventions::usesImperialUnits(); }},
        {"DateTimeBridge", "fInstance", [&] { return lHold(new quarn::FakeDateTimeBridge); },
         [] { DateTimeBridge::now(); }},
        {"LocalizationBridge", "LocalizationBridge::fInstance", [&] { return lHold(new quarn::FakeLocalizationBridge); },
         [] { LocalizationBridge::translate("x"); }},
    };
    for (const Case& c : lCases) {
        SCOPED_TRACE(c.file);
        // Before any instance exists, the static call asserts. The expected text differs per
        // bridge: LocalizationBridge names its qualified member.
        EXPECT_TRUE(isAssertion(AssertionCapture::messageOf(c.call), c.missingText, c.file));
        {
            auto lFirst = c.make();
            EXPECT_EQ("", AssertionCapture::messageOf(c.call));
            // A second fake made while the first lives asserts with the registration check, and
            // the temporary is destroyed at once.
            EXPECT_TRUE(isAssertion(AssertionCapture::messageOf([&] { c.make(); }), "fInstance == NULL", c.file));
            EXPECT_EQ("", AssertionCapture::messageOf(c.call)) << "the failed second one leaves the first registered";
        }
        // Deleting the instance clears the registration; a new one registers again.
        EXPECT_TRUE(isAssertion(AssertionCapture::messageOf(c.call), c.missingText, c.file));
        auto lAgain = c.make();
        EXPECT_EQ("", AssertionCapture::messageOf(c.call));
    }
}

TEST(Bridges, FakeClockChecksDatesWithinMonths)
{
    quarn::FakeDateTimeBridge lClock;
    const DateTime lStart(2003, 1, 15, 0, 0, 0);
    EXPECT_FALSE(lClock.doIsWithinMonths(DateTime(2003, 1, 14, 0, 0, 0), lStart, 1));
    EXPECT_EQ(1, lClock.futureDateErrors());
    EXPECT_TRUE(lClock.doIsWithinMonths(DateTime(2010, 1, 14, 0, 0, 0), lStart, 0));
    EXPECT_FALSE(lClock.doIsWithinMonths(DateTime(2003, 2, 15, 0, 0, 0), lStart, 1));
    EXPECT_TRUE(lClock.doIsWithinMonths(DateTime(2003, 2, 14, 0, 0, 0), lStart, 1));
    EXPECT_EQ(1, lClock.doDaysBetween(DateTime(2003, 3, 1, 12, 0, 0), DateTime(2003, 3, 1, 0, 0, 0)));
    EXPECT_EQ(13, lClock.doMonthsBetween(DateTime(2004, 2, 15, 0, 0, 0), lStart));
}
