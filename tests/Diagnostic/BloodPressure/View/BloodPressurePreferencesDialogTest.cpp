// The "Blood Pressure Preferences" dialog over the default preferences:
// clicked as the user clicks it (offscreen).

#include "NibpViewSupport.h"

#include "Common/Model/PreferencesProxyGen.h"
#include "Common/View/TColorComboBox.h"
#include "Diagnostic/BloodPressure/View/TBloodPressurePreferencesEditor.h"
#include "Diagnostic/BloodPressure/View/TfrmBloodPressurePreferences.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace quarn::nibp;

// Default preferences kept in memory; counts what is stored.
class MemoryNibpPreferences : public PreferencesProxyGen<BloodPressurePreferences> {
public:
    // Number of doStore calls; the tests read it to tell whether pressing a button wrote the
    // preferences.
    int stores = 0;

protected:
    // Reports success without writing anywhere, so a count of 0 after OK shows the dialog never
    // asked to store.
    bool doStore() override
    {
        ++stores;
        return true;
    }
    // Caches defaults whose measurement count is 4; the tests later find 4 still there, which
    // shows that saving keeps the fields the dialog did not change.
    bool doLoad() override
    {
        BloodPressurePreferences lDefaults;
        lDefaults.setNumMeasurements(4);
        cache(lDefaults);
        return true;
    }
};

// Members are built in declaration order and destroyed in reverse, so services and proxy exist for
// the whole life of the dialog.
class BloodPressurePreferencesDialog : public ::testing::Test {
protected:
    // Mouse clicks need a window on screen; if exposure times out, the ASSERT ends the test before
    // any click.
    void SetUp() override
    {
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
    void clickOK() { QTest::mouseClick(dialog.btnOK, Qt::LeftButton); }

    ViewServices services;
    MemoryNibpPreferences proxy;
    TfrmBloodPressurePreferences dialog{nullptr};
};

TEST_F(BloodPressurePreferencesDialog, ShowsTheDefaultsAndOKWithoutAnEditStoresNothing)
{
    EXPECT_EQ(dialog.windowTitle(), "Blood Pressure Preferences");
    EXPECT_EQ(dialog.size(), QSize(484, 334));
    EXPECT_EQ(dialog.preferencesEditor->geometry(), QRect(4, 8, 473, 289));
    EXPECT_EQ(dialog.preferencesEditor->cmbMethod->currentText(), "Manometric Equivalent");
    EXPECT_FALSE(dialog.preferencesEditor->isModified());
    // OK with nothing edited must accept and hide the dialog, yet store nothing.
    clickOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(proxy.stores, 0);
    EXPECT_EQ(PreferencesProxyGen<BloodPressurePreferences>::value().numMeasurements(), 4);
}

TEST_F(BloodPressurePreferencesDialog, ColoursThatAreNotDistinctKeepItOpen)
{
    TBloodPressurePreferencesEditor& lEditor = *dialog.preferencesEditor;
    // Giving diastolic the systolic colour makes two graph colours equal, which OK must refuse.
    lEditor.cmbDiastolic->setSelectedColor(lEditor.cmbSystolic->getSelectedColor());
    clickOK();
    EXPECT_TRUE(dialog.isVisible());
    // The refusal reaches the user only through the fake message bridge, so the journal holds
    // exactly this one entry while the dialog stays shown.
    EXPECT_EQ(services.journal.entries(),
              std::vector<std::string>{
                  "showError: Systolic, diastolic, mean arterial and pulse graph colours should be distinct"});
    EXPECT_EQ(proxy.stores, 0);
    EXPECT_EQ(PreferencesProxyGen<BloodPressurePreferences>::value().diastolicColour(), clBlue);

    // Set right, the edit becomes the defaults and is stored once.
    lEditor.cmbDiastolic->setSelectedColor(clNavy);
    // A second change rides along to show that the whole edit is stored, not just the colour.
    lEditor.cmbMethod->setCurrentIndex(BP_METHOD_STANDARD);
    clickOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(proxy.stores, 1);
    const BloodPressurePreferences& lStored = PreferencesProxyGen<BloodPressurePreferences>::value();
    EXPECT_EQ(lStored.diastolicColour(), clNavy);
    EXPECT_EQ(lStored.method(), BP_METHOD_STANDARD);
    // This 4 came from doLoad and was never edited.
    EXPECT_EQ(lStored.numMeasurements(), 4);
}

TEST_F(BloodPressurePreferencesDialog, CancelLeavesTheDefaults)
{
    // An edit made before Cancel must be thrown away.
    dialog.preferencesEditor->cmbMethod->setCurrentIndex(BP_METHOD_TAMREL);
    QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(proxy.stores, 0);
    EXPECT_EQ(PreferencesProxyGen<BloodPressurePreferences>::value().method(), BP_METHOD_MANOMETRIC_EQUIVALENT);
}

} // namespace
