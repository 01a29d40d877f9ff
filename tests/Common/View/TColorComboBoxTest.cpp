#include "Common/View/TColorComboBox.h"

#include "Diagnostic/Common/Model/PixelContext.h"
#include "Support/FakeLocalizationBridge.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

TEST(TColorComboBoxTest, SelectsAndReadsByColourValue)
{
    quarn::FakeLocalizationBridge lLocalization;
    TColorComboBox lCombo;
    ASSERT_EQ(lCombo.count(), 17);
    EXPECT_EQ(lCombo.itemText(8), "Red");
    EXPECT_EQ(lCombo.getSelectedColor(), clBlack) << "nothing selected";

    lCombo.setSelectedColor(clRed);
    EXPECT_EQ(lCombo.currentText(), "Red");
    EXPECT_EQ(lCombo.getSelectedColor(), 0x0000FFu);
    lCombo.setSelectedColor(clDarkGray);
    EXPECT_EQ(lCombo.currentText(), "Gray") << "the first row of the value";
    // A colour no row shows: no selection, and the colour is kept, not
    // turned into black, until the user picks a row.
    lCombo.setSelectedColor(static_cast<PenColorEnum>(0x123456));
    EXPECT_EQ(lCombo.currentIndex(), -1);
    EXPECT_EQ(lCombo.getSelectedColor(), static_cast<PenColorEnum>(0x123456));
    lCombo.setCurrentIndex(lCombo.findText("Blue"));
    EXPECT_EQ(lCombo.getSelectedColor(), clBlue);
    lCombo.loadColors();
    EXPECT_EQ(lCombo.getSelectedColor(), clBlack) << "new rows forget it";

    // The swatch shows the colour with red in the low byte.
    const QImage lSwatch = lCombo.itemIcon(11).pixmap(lCombo.iconSize()).toImage();
    EXPECT_EQ(lCombo.itemText(11), "Blue");
    EXPECT_EQ(lSwatch.pixelColor(5, 5), QColor(0, 0, 255));
    EXPECT_EQ(lSwatch.pixelColor(0, 0), QColor(0, 0, 0));
}

} // namespace
