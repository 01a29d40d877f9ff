// The spirometry interpretation box, the preferences editor and the
// preferences dialog, driven as the user meets them (offscreen).

#include "Common/Model/PreferencesProxyGen.h"
#include "Common/View/TColorComboBox.h"
#include "Common/View/TMeasurementEdit.h"
#include "Common/View/TNumberEdit.h"
#include "Diagnostic/Spirometry/Model/SpiroAirwayObstruction.h"
#include "Diagnostic/Spirometry/Model/SpiroChestRestriction.h"
#include "Diagnostic/Spirometry/View/SpiroViewFixture.h"
#include "Diagnostic/Spirometry/View/TSpirometryInterpretation.h"
#include "Diagnostic/Spirometry/View/TSpirometryPreferencesEditor.h"
#include "Diagnostic/Spirometry/View/TfrmSpirometryPreferences.h"
#include "Support/MemorySink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using quarn::spiro::SpiroViewFixture;

// Writes the preferences into a memory sink and returns the bytes, so two preference objects are
// compared field by field through their stored form.
std::vector<std::uint8_t> bytesOf(const SpiroPreferences& pPreferences)
{
    quarn::MemorySink lSink;
    pPreferences.write(lSink);
    return lSink.bytes();
}

// Adds nothing; the base fixture provides record() and the fakes that log message boxes.
class SpirometryPages : public SpiroViewFixture {};

TEST_F(SpirometryPages, InterpretationShowsSuggestedAndActualClassesWithComments)
{
    auto lData = record("spiro-obstructed");
    TSpirometryInterpretation lBox;
    // The combos are filled when the box is built, before any record is set. The obstruction label
    // stays empty until setData.
    ASSERT_EQ(lBox.ComboBoxManualObstruction->count(), 6);
    EXPECT_EQ(lBox.ComboBoxManualObstruction->itemText(2), "Obstruction Suggested");
    ASSERT_EQ(lBox.ComboBoxManualRestriction->count(), 5);
    ASSERT_EQ(lBox.ComboBoxManualBronch->count(), 4);
    EXPECT_EQ(lBox.ComboBoxManualBronch->itemText(2), "Not Clearly Improved");
    EXPECT_TRUE(lBox.LabelObstruction->text().isEmpty());

    // A class outside the combo's list, set before the box reads the record.
    lData->setActualChestRestriction(-1);
    lBox.setData(lData.get());
    // airwayObstruction() hands back an owned object, kept in a unique_ptr. Its diagnosis indexes
    // the static list of diagnosis texts that the label must show.
    const std::unique_ptr<SpiroAirwayObstruction> lRules(lData->airwayObstruction());
    EXPECT_EQ(lBox.LabelObstruction->text().toStdString(),
              SpiroAirwayObstruction::diagnoses()[std::size_t(lRules->diagnosis())].toString());
    EXPECT_GE(lRules->diagnosis(), 3) << "the sample's airways are obstructed";
    EXPECT_EQ(lBox.ComboBoxManualObstruction->currentIndex(), lData->actualAirwayObstruction());
    // The list box holds the rules' comments in order. The first one is compared only when there
    // is one.
    ASSERT_EQ(lBox.ListBoxObstruction->count(), int(lRules->comments().size()));
    if (lBox.ListBoxObstruction->count() > 0) {
        EXPECT_EQ(lBox.ListBoxObstruction->item(0)->text().toStdString(), lRules->comments()[0].toString());
    }
    EXPECT_EQ(lBox.ComboBoxManualRestriction->currentIndex(), -1) << "a class outside the list shows no selection";
    // Without post trials the bronchodilator group is hidden, and the panel is sized to the two
    // visible groups' size hints plus 10 pixels.
    EXPECT_TRUE(lBox.grpBronch->isHidden());
    EXPECT_EQ(lBox.PanelInterpretation->height(),
              lBox.grpObstruction->sizeHint().height() + lBox.grpRestriction->sizeHint().height() + 10);
    EXPECT_EQ(lBox.MemoRemarks->toPlainText(), "Sample test made by the writer");
    EXPECT_FALSE(lBox.isModified()) << "filling is no edit";

    // Storing writes -1 back for the empty list and the remarks line by line.
    lBox.MemoRemarks->setPlainText("first\n\nthird");
    EXPECT_TRUE(lBox.isModified());
    lBox.storeData();
    EXPECT_FALSE(lBox.isModified());
    EXPECT_EQ(lData->actualChestRestriction(), -1);
    ASSERT_EQ(lData->remarks().size(), 3u);
    EXPECT_EQ(lData->remarks()[1].toString(), "");
    EXPECT_EQ(lData->remarks()[2].toString(), "third");

    // New patient details: the rules run again and replace the user's choice.
    lBox.ComboBoxManualObstruction->setCurrentIndex(1);
    lBox.patientDetailsChanged();
    EXPECT_EQ(lBox.ComboBoxManualObstruction->currentIndex(), lData->actualAirwayObstruction());
    EXPECT_NE(lData->actualAirwayObstruction(), 1);
}

TEST_F(SpirometryPages, InterpretationWithPostTrialsHasTheBronchodilatorGroup)
{
    auto lData = record("spiro-post");
    TSpirometryInterpretation lBox;
    lBox.setData(lData.get());
    EXPECT_FALSE(lBox.grpBronch->isHidden());
    EXPECT_FALSE(lBox.LabelBronch->text().isEmpty());
    EXPECT_EQ(lBox.ComboBoxManualBronch->currentIndex(), lData->actualBronchResponse());
    // A Down key on the combo moves to the next class as the user would, which marks the box
    // modified.
    QTest::keyClick(lBox.ComboBoxManualBronch, Qt::Key_Down);
    EXPECT_TRUE(lBox.isModified());
    const int lChosen = lBox.ComboBoxManualBronch->currentIndex();
    lBox.storeData();
    EXPECT_EQ(lData->actualBronchResponse(), lChosen);
}

TEST_F(SpirometryPages, EditorLoadsAndStoresEveryField)
{
    SpiroPreferences lLoaded;
    // Every field is set away from its default, so the byte comparison below covers a load and a
    // store of each field.
    lLoaded.setPreBronchColour(clGreen);
    lLoaded.setPostBronchColour(clPurple);
    lLoaded.setReferenceModelName(CharString("Schoenberg (1978)"));
    lLoaded.setCaptureMethod(2);
    lLoaded.setUseDefaultRestitution(false);
    lLoaded.setGraphLineWidth(4);
    lLoaded.setMaxVolume(Volume(10.0, 0));
    lLoaded.setVolumeOffset(Volume(2.0, 0));
    lLoaded.setPefPosition(Percentage(15.5f));
    lLoaded.setShowBTPSInHardCopy(false);
    TSpirometryPreferencesEditor lEditor;
    lEditor.loadPreferences(lLoaded);
    EXPECT_FALSE(lEditor.isModified());
    EXPECT_EQ(lEditor.comboRefModel->currentText(), "Schoenberg (1978)");
    // Capture method 2 is shown by its name.
    EXPECT_EQ(lEditor.comboMethod->currentText(), "Simple Method");
    EXPECT_FALSE(lEditor.CheckBoxRestitution->isChecked());
    EXPECT_EQ(lEditor.mainPageControl->tabText(0), "General");

    SpiroPreferences lStored;
    lEditor.storePreferences(lStored);
    // Storing into a fresh object gives the same bytes as the loaded one.
    EXPECT_EQ(bytesOf(lStored), bytesOf(lLoaded));

    // A changed offset is an edit and is stored.
    lEditor.measureVolumeOffset->edtValue->setFocus();
    lEditor.measureVolumeOffset->edtValue->selectAll();
    QTest::keyClicks(lEditor.measureVolumeOffset->edtValue, "3");
    EXPECT_TRUE(lEditor.isModified());
    lEditor.storePreferences(lStored);
    EXPECT_DOUBLE_EQ(lStored.volumeOffset().litres(), 3.0);

    // Defaults from an older file: restitution ticked, the standard method.
    SpiroPreferences lDefaults;
    // Loading a second time replaces every value the editor showed.
    lEditor.loadPreferences(lDefaults);
    EXPECT_TRUE(lEditor.CheckBoxRestitution->isChecked());
    EXPECT_EQ(lEditor.comboMethod->currentText(), "Standard Method");
}

// On a page larger than it needs, each axis limit stays one line high
// instead of growing a grey block under its edit.
TEST_F(SpirometryPages, AxisLimitsStayOneLineHigh)
{
    // The editor is given a size well above its needs and shown, so its layout spreads the spare
    // room.
    TSpirometryPreferencesEditor lEditor;
    lEditor.loadPreferences(SpiroPreferences());
    lEditor.resize(1270, 690);
    lEditor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lEditor));
    // Each limit may be at most twice the height its edit asks for.
    for (TMeasurementEdit* lLimit : {lEditor.measureFlowVolumeGraphMaxVolume, lEditor.measureVolumeOffset,
                                     lEditor.measureFlowVolumeGraphMinFlow, lEditor.measureFlowVolumeGraphMaxFlow})
        EXPECT_LE(lLimit->height(), 2 * lLimit->edtValue->sizeHint().height()) << lLimit->height();
}

TEST_F(SpirometryPages, UnknownModelNameOrCaptureMethodShowsNoSelectionAndIsKept)
{
    SpiroPreferences lLoaded;
    // A model name not in the combo's list and a capture method with no entry.
    lLoaded.setReferenceModelName(CharString("Knudson (1976)"));
    lLoaded.setCaptureMethod(7);
    TSpirometryPreferencesEditor lEditor;
    lEditor.loadPreferences(lLoaded);
    // Neither combo shows a selection, and the unknown name is not added to the list.
    EXPECT_EQ(lEditor.comboRefModel->currentIndex(), -1);
    EXPECT_EQ(lEditor.comboRefModel->count(), 3);
    EXPECT_EQ(lEditor.comboMethod->currentIndex(), -1);
    SpiroPreferences lStored;
    // Storing without an edit keeps both values as loaded.
    lEditor.storePreferences(lStored);
    EXPECT_EQ(lStored.referenceModelName().toString(), "Knudson (1976)");
    EXPECT_EQ(lStored.captureMethod(), 7);

    // A choice made by the user replaces them.
    lEditor.comboMethod->setCurrentIndex(1);
    lEditor.comboRefModel->setCurrentIndex(lEditor.comboRefModel->findText("None"));
    EXPECT_TRUE(lEditor.isModified());
    lEditor.storePreferences(lStored);
    EXPECT_EQ(lStored.referenceModelName().toString(), "None");
    EXPECT_EQ(lStored.captureMethod(), 1);
}

TEST_F(SpirometryPages, ColoursNoRowShowsSurviveAnEditOfAnotherField)
{
    // Casts raw values to the colour enum to get colours that have no row in the colour combos.
    const auto lOdd = [](unsigned pValue) { return static_cast<PenColorEnum>(pValue); };
    SpiroPreferences lLoaded;
    lLoaded.setPreBronchColour(lOdd(0x123456));
    lLoaded.setPostBronchColour(lOdd(0x654321));
    lLoaded.setGridColour(lOdd(0x010203));
    TSpirometryPreferencesEditor lEditor;
    lEditor.loadPreferences(lLoaded);
    lEditor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lEditor));
    // A colour with no row shows as no selection.
    EXPECT_EQ(lEditor.cmbPreBronchColour->currentIndex(), -1);

    // The user picks another background in its list.
    lEditor.cmbBackColour->setFocus();
    QTest::keyClick(lEditor.cmbBackColour, Qt::Key_Down);
    ASSERT_TRUE(lEditor.isModified());
    SpiroPreferences lStored;
    lEditor.storePreferences(lStored);
    EXPECT_NE(lStored.graphBackgroundColour(), lLoaded.graphBackgroundColour());
    // The three colours without rows are stored unchanged, although their combos showed nothing.
    EXPECT_EQ(lStored.preBronchColour(), lOdd(0x123456));
    EXPECT_EQ(lStored.postBronchColour(), lOdd(0x654321));
    EXPECT_EQ(lStored.gridColour(), lOdd(0x010203));
    EXPECT_TRUE(lStored.isValid()) << "two distinct colours";
    EXPECT_TRUE(fFakes.entries("showError").empty());
}

// A proxy that keeps the stored preferences in memory and counts the stores.
class MemoryProxy : public PreferencesProxyGen<SpiroPreferences> {
public:
    // Count of doStore calls and the bytes of the last store, both read by the dialog test.
    int stores = 0;
    std::vector<std::uint8_t> stored;

protected:
    // Loading caches defaults with the post colour set to teal, which is how the dialog test sees
    // that the dialog reads this proxy.
    bool doLoad() override
    {
        SpiroPreferences lDefaults;
        lDefaults.setPostBronchColour(clTeal);
        cache(lDefaults);
        return true;
    }
    // Counts each store and serialises the cached preferences.
    bool doStore() override
    {
        ++stores;
        stored = bytesOf(*cached());
        return true;
    }
};

TEST_F(SpirometryPages, DialogSavesOnlyValidEditsThroughOK)
{
    // The proxy lives across all three dialogs.
    MemoryProxy lProxy;
    {
        // Each dialog sits in its own scope, so it is destroyed before the next one opens.
        TfrmSpirometryPreferences lDialog;
        EXPECT_EQ(lDialog.windowTitle(), "Spirometry preferences");
        EXPECT_EQ(lDialog.preferencesEditor->cmbPostBronchColour->getSelectedColor(), clTeal);
        lDialog.show();
        // OK with no edit accepts the dialog without a store.
        QTest::mouseClick(lDialog.btnOK, Qt::LeftButton);
        EXPECT_EQ(lDialog.result(), QDialog::Accepted);
        EXPECT_EQ(lProxy.stores, 0) << "nothing edited, nothing saved";
    }
    {
        TfrmSpirometryPreferences lDialog;
        lDialog.show();
        // A post colour equal to the pre colour fails validation. OK then shows one error, keeps
        // the dialog open and stores nothing.
        lDialog.preferencesEditor->cmbPostBronchColour->setSelectedColor(clBlue); // the pre colour
        QTest::mouseClick(lDialog.btnOK, Qt::LeftButton);
        EXPECT_TRUE(lDialog.isVisible()) << "refused: the dialog stays";
        EXPECT_EQ(fFakes.entries("showError").size(), 1u);
        EXPECT_EQ(lProxy.stores, 0);
        // A distinct colour passes: OK closes the dialog, stores once, and the proxy's value holds
        // the new colour.
        lDialog.preferencesEditor->cmbPostBronchColour->setSelectedColor(clLime);
        QTest::mouseClick(lDialog.btnOK, Qt::LeftButton);
        EXPECT_FALSE(lDialog.isVisible());
        EXPECT_EQ(lProxy.stores, 1);
        EXPECT_EQ(PreferencesProxyGen<SpiroPreferences>::value().postBronchColour(), clLime);
    }
    {
        TfrmSpirometryPreferences lDialog;
        lDialog.show();
        lDialog.preferencesEditor->cmbPostBronchColour->setSelectedColor(clRed);
        // Cancel rejects the dialog, so the edit is neither stored nor seen in value().
        QTest::mouseClick(lDialog.btnCancel, Qt::LeftButton);
        EXPECT_EQ(lDialog.result(), QDialog::Rejected);
        EXPECT_EQ(lProxy.stores, 1);
        EXPECT_EQ(PreferencesProxyGen<SpiroPreferences>::value().postBronchColour(), clLime);
    }
}

} // namespace
