// Remarks between a record and a real memo: a line each, both ways.

#include "Common/View/ModelText.h"

#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace {

// Turns each remark into a std::string so whole lists compare with EXPECT_EQ.
std::vector<std::string> texts(const std::deque<CharString>& pRemarks)
{
    std::vector<std::string> lTexts;
    for (const CharString& lRemark : pRemarks)
        lTexts.push_back(lRemark.toString());
    return lTexts;
}

} // namespace

TEST(ModelText, RemarksShowALineEachAndComeBackAsShown)
{
    // Cases: none, one, an empty line in the middle, a trailing empty line, and non-ASCII text.
    const std::vector<std::vector<std::string>> lCases = {
        {}, {"ok"}, {"first", "", "third"}, {"first", ""}, {"Größe ± 2 µm"},
    };
    for (const std::vector<std::string>& lRemarks : lCases) {
        const std::deque<CharString> lRecord(lRemarks.begin(), lRemarks.end());
        QPlainTextEdit lMemo;
        lMemo.setPlainText(quarn::joinedRemarks(lRecord));
        // A memo always has at least one block, so no remarks gives one empty block, and {"first",
        // ""} gives two blocks.
        EXPECT_EQ(lMemo.document()->blockCount(), std::max<int>(1, int(lRemarks.size())));
        // Reading the memo back must give the same remarks, the trailing empty one included.
        EXPECT_EQ(texts(quarn::remarkLines(lMemo.toPlainText())), lRemarks);
    }
}

TEST(ModelText, TypedLinesAreRemarksAndAnEmptiedMemoHoldsNone)
{
    QPlainTextEdit lMemo;
    QTest::keyClicks(&lMemo, "seen");
    QTest::keyClick(&lMemo, Qt::Key_Return);
    QTest::keyClick(&lMemo, Qt::Key_Return);
    QTest::keyClicks(&lMemo, "again");
    EXPECT_EQ(texts(quarn::remarkLines(lMemo.toPlainText())), (std::vector<std::string>{"seen", "", "again"}));

    // Select-all then Delete leaves empty text, which must give no remarks at all, not one empty
    // remark.
    QTest::keyClick(&lMemo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&lMemo, Qt::Key_Delete);
    EXPECT_TRUE(quarn::remarkLines(lMemo.toPlainText()).empty());
}
