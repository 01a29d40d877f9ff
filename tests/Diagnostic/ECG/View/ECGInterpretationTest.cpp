// The remarks of an ECG test on its Interpretation page.

#include "Diagnostic/ECG/View/TECGInterpretation.h"

#include "EcgViewSupport.h"

#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace quarn::ecgviewtest;

// Loads a sample record and checks that the Interpretation page shows its remarks. The page
// changes the record only through storeData().
TEST(ECGInterpretation, ShowsTheRemarksAndWritesBackOnlyWhatWasTyped)
{
    EcgWorld lWorld;
    SampleFiles lFiles;
    std::unique_ptr<ECGData> lData = readEcg(lFiles.write("ecg-resting-75"));
    ASSERT_TRUE(lData);
    TECGInterpretation lBox;
    lBox.show();
    lBox.setData(lData.get());
    EXPECT_EQ(lBox.edtRemarks->toPlainText(), "Synthetic resting ECG");
    EXPECT_FALSE(lBox.isModified());
    // Storing with no edit leaves the remarks unchanged.
    lBox.storeData();
    EXPECT_EQ(lData->remarks(), "Synthetic resting ECG");

    lBox.edtRemarks->setFocus();
    lBox.edtRemarks->moveCursor(QTextCursor::End);
    QTest::keyClicks(lBox.edtRemarks, ", sinus rhythm");
    EXPECT_TRUE(lBox.isModified());
    EXPECT_EQ(lData->remarks(), "Synthetic resting ECG") << "typing alone changes no record";
    // Storing writes the typed text into the record and clears the modified flag.
    lBox.storeData();
    EXPECT_FALSE(lBox.isModified());
    EXPECT_EQ(lData->remarks(), "Synthetic resting ECG, sinus rhythm");
}

TEST(ECGInterpretation, WithoutARecordStoringKeepsTheEdit)
{
    // With no record loaded, only CoreFakes are needed.
    quarn::CoreFakes lFakes;
    TECGInterpretation lBox;
    lBox.show();
    lBox.edtRemarks->setFocus();
    QTest::keyClicks(lBox.edtRemarks, "no record yet");
    ASSERT_TRUE(lBox.isModified());
    // There is no record to write to, so the edit stays pending.
    lBox.storeData();
    EXPECT_TRUE(lBox.isModified());
    // Setting a null record empties the editor and drops the pending edit.
    lBox.setData(nullptr);
    EXPECT_TRUE(lBox.edtRemarks->toPlainText().isEmpty());
    EXPECT_FALSE(lBox.isModified());
}
