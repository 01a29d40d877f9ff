// The Patient details page of every test type as the command line opens it:
// the date of birth with its whole year under the short date patterns of real
// locales, on the page and on paper, and the page's labels clear of their
// fields.

#include "Common/View/TMeasurementEdit.h"
#include "Common/View/TPatientProfile.h"
#include "Diagnostic/BloodPressure/Model/DefaultNIBPReferenceModelFactory.h"
#include "Diagnostic/BodyComposition/Model/Default_BodyCompReferenceModelFactory.h"
#include "Diagnostic/Spirometry/Model/DefaultSpiroReferenceModelFactory.h"
#include "External/DefaultWaveformStorageStrategyFactory.h"
#include "External/HostLocale.h"
#include "External/QuarnTransformFactory.h"
#include "KTW/View/TfrmBaseDiagnosticTestMediator.h"
#include "Support/FakeGraphicsBridge.h"
#include "Support/ScopedLocale.h"
#include "SupportQt/ShellWindowTest.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Support/LeakCheck.h"

using namespace quarn;

namespace {

struct Sample {
    const char* name;
    // The date of birth the writer gives it: day, month, year.
    int day;
    int month;
    int year;
};

const Sample Samples[] = {
    {"ecg-resting-60", 2, 11, 1921},
    {"spiro-normal", 14, 9, 1957},
    {"nibp", 2, 11, 1921},
    {"bc-woman", 1, 6, 1962},
};

QString twoDigits(int pValue) { return QStringLiteral("%1").arg(pValue, 2, 10, QLatin1Char('0')); }

class PatientDetailsPage : public ShellWindowTest {
protected:
    PatientDetailsPage() : ShellWindowTest({1000, 760}) {}

    TfrmBaseDiagnosticTestMediator* testWindow() const { return topWindow<TfrmBaseDiagnosticTestMediator>(); }

    // Opens the file under the short date pattern of the named locale, as
    // the C library gives it; false when the system cannot make the locale.
    bool openUnder(const QString& pPath, const std::string& pLocale)
    {
        // The C library keeps what it loaded from LOCPATH for the rest of the process.
        QUARN_LSAN_DISABLE();
        const std::optional<HostLocale> lLocale = HostLocale::fromName(pLocale);
        QUARN_LSAN_ENABLE();
        if (!lLocale)
            return false;
        fakes.core.conventions.setShortDateFormat(lLocale->shortDateFormat);
        EXPECT_TRUE(open(pPath)) << testing::PrintToString(fakes.journal.entries());
        return testWindow() != nullptr;
    }

    QuarnTransformFactory transforms;
    DefaultWaveformStorageStrategyFactory storage{3, 3, 1};
    DefaultNIBPReferenceModelFactory nibpModels;
    DefaultSpiroReferenceModelFactory spiroModels;
    Default_BodyCompReferenceModelFactory bodyModels;
    FakeGraphicsBridge display;
};

// "11/02/21" cannot tell 1921 from 2021: the year shows whole whatever the
// locale's short pattern, in the picker and in the printed patient band.
TEST_F(PatientDetailsPage, DateOfBirthShowsItsWholeYearUnderTheCAndGermanLocales)
{
    for (const Sample& lSample : Samples) {
        SCOPED_TRACE(lSample.name);
        const QString lDay = twoDigits(lSample.day);
        const QString lMonth = twoDigits(lSample.month);
        const QString lYear = QString::number(lSample.year);
        // Written before any locale is switched: the writer runs in the C locale.
        const QString lPath = sample(QString::fromLatin1(lSample.name));
        ASSERT_FALSE(lPath.isEmpty());
        struct Case {
            const char* locale;
            QString expected;
        };
        const Case lCases[] = {
            {"C", lMonth + QLatin1Char('/') + lDay + QLatin1Char('/') + lYear},
            {"de_DE.UTF-8", lDay + QLatin1Char('.') + lMonth + QLatin1Char('.') + lYear},
        };
        for (const Case& lCase : lCases) {
            SCOPED_TRACE(lCase.locale);
            ScopedLocale lLocale(lCase.locale);
            if (!lLocale.active())
                GTEST_SKIP() << "no " << lCase.locale << " locale";
            ASSERT_TRUE(openUnder(lPath, lCase.locale));
            EXPECT_EQ(testWindow()->patientProfile->edtDateOfBirth->text().toStdString(), lCase.expected.toStdString());

            const QStringList lPages =
                printToPdf(QStringLiteral("%1-%2.pdf").arg(lSample.name, lCase.locale),
                           [](const QString& pText) { return QString(pText).remove(QRegularExpression(QStringLiteral("\\s"))); });
            ASSERT_FALSE(lPages.isEmpty());
            EXPECT_TRUE(lPages.front().contains(lCase.expected)) << lPages.front().toStdString();
        }
    }
}

// Each label's text ends clear of its field on every type's page, and the
// date picker is as wide as the date it shows.
TEST_F(PatientDetailsPage, LabelsKeepClearOfTheirFields)
{
    for (const Sample& lSample : Samples) {
        SCOPED_TRACE(lSample.name);
        ASSERT_TRUE(openUnder(sample(QString::fromLatin1(lSample.name)), "C"));
        ShellWindowTest::clickTab(*testWindow()->pageController, testWindow()->tabPatient);
        TPatientProfile& lBox = *testWindow()->patientProfile;
        const std::pair<QLabel*, QWidget*> lRows[] = {
            {lBox.lblDateOfBirth, lBox.edtDateOfBirth}, {lBox.lblGender, lBox.cmbGender},
            {lBox.lblEthnicity, lBox.cmbEthnicity},     {lBox.lblWeight, lBox.measureWeight},
            {lBox.lblHeight, lBox.measureHeight},
        };
        for (const auto& [lLabel, lField] : lRows) {
            SCOPED_TRACE(lLabel->text().toStdString());
            const int lTextRight = lLabel->x() + lLabel->fontMetrics().horizontalAdvance(lLabel->text());
            EXPECT_LT(lTextRight, lField->x()) << "the text runs into its field";
            EXPECT_GE(lLabel->width(), lLabel->sizeHint().width()) << "the label is cut";
            EXPECT_FALSE(lLabel->geometry().intersects(lField->geometry()));
            EXPECT_LE(lField->geometry().right(), lBox.grpProfile->contentsRect().right());
        }
        EXPECT_GE(lBox.edtDateOfBirth->width(), lBox.edtDateOfBirth->sizeHint().width());
    }
}

} // namespace
