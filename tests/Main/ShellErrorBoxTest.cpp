// The shell's own error boxes take a mouse click while the busy cursor shows.

#include "Common/View/ApplicationException.h"
#include "Common/View/WaitCursor.h"
#include "External/ModalScript.h"
#include "Common/View/ShellMessages.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

// Runs each of the three error paths with the busy cursor up and answers the box from a modal hook
// that clicks its Ok button with the mouse.
TEST(ShellErrorBox, AMouseClickOnOkClosesItDuringALongOperation)
{
    const struct {
        const char* name;
        std::function<void()> show;
        QString text;
    } lCases[] = {
        {"damaged file", [] { quarn::showShellError(quarn::DAMAGED_FILE_TEXT); },
         QString::fromLatin1(quarn::DAMAGED_FILE_TEXT)},
        {"failed save", [] { quarn::showShellError(quarn::SAVE_FAILED_TEXT, "/tmp/x.mzf", "Disk full"); },
         QStringLiteral("The test could not be written to /tmp/x.mzf.\n\nDisk full\n\n"
                        "An existing file of that name was left unchanged.")},
        {"exception", [] { quarn::reportApplicationException(std::runtime_error("Out of paper")); },
         QStringLiteral("Out of paper")},
    };
    for (const auto& lCase : lCases) {
        SCOPED_TRACE(lCase.name);
        WaitCursor lBusy;
        ASSERT_TRUE(WaitCursor::filterInstalled());
        bool lClosedByClick = false;
        QString lText;
        // The hook receives the modal widget. It records the text and whether the click alone
        // closed the box, then closes the box with done() if it did not, so the modal loop still
        // ends and the test cannot hang.
        quarn::whenModalShows([&](QWidget* pModal) {
            auto* lBox = qobject_cast<QMessageBox*>(pModal);
            ASSERT_NE(lBox, nullptr);
            lText = lBox->text();
            QPointer<QMessageBox> lAlive(lBox);
            QTest::mouseClick(lBox->button(QMessageBox::Ok), Qt::LeftButton);
            // The QPointer tells a box deleted by the click apart from one that is only hidden;
            // either counts as closed.
            lClosedByClick = !lAlive || !lBox->isVisible();
            if (!lClosedByClick) // swallowed: close it as the keyboard would
                lBox->done(QMessageBox::Ok);
        });
        lCase.show();
        EXPECT_TRUE(lClosedByClick);
        EXPECT_EQ(lText, lCase.text);
        // The WaitCursor is still alive inside the loop, so the busy cursor must be back once
        // show() returns.
        EXPECT_EQ(WaitCursor::screenCursor(), Qt::WaitCursor) << "the busy cursor comes back after the box";
    }
    // Once the last WaitCursor has left scope, no cursor override remains.
    EXPECT_EQ(WaitCursor::screenCursor(), std::nullopt);
}

} // namespace
