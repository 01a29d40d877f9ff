/*
 * Drives a TQorListView through its population calls and column clicks, then checks row order,
 * selection, header handling and column sizing. The fixture's fill builds a two-column list from
 * caption/value pairs. Its order joins one column's texts from top to bottom with single spaces,
 * so each expectation is a plain string. Sorting goes through ColClick, which alternates between
 * ascending and descending on a repeated column and starts ascending again on another column. The
 * static compareTexts is also tested directly for its ordering properties and its locale
 * behaviour. The LocaleScope member pins en_US for every test unless a test opens its own scope.
 */
#include "Common/View/TQorListView.h"

#include "ControlTestSupport.h"

#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

using namespace quarn;

namespace {

class TQorListViewTest : public ::testing::Test {
protected:
    // Declared before the view, so the locale is set before the view is constructed and is
    // restored only after the view is destroyed.
    LocaleScope locale{"en_US"};
    TQorListView view;

    // Rows (caption, value); a row given no value has no sub-item.
    void fill(std::initializer_list<std::pair<const char*, const char*>> pRows)
    {
        // Runs on every fill, so a test that clears the view and fills it again gets the same two
        // headings.
        view.PopulateColumns({"Name", "Value"});
        for (const auto& [lName, lValue] : pRows) {
            // Null values make the rows that the mixed-column test expects to stay last in both
            // directions.
            if (lValue)
                view.PopulateValues({lName, lValue});
            else
                view.PopulateValues({lName});
        }
    }
    std::string order(int pColumn = 0) const
    {
        std::string lText;
        for (int i = 0; i < view.topLevelItemCount(); ++i)
            lText += (i ? " " : "") + view.topLevelItem(i)->text(pColumn).toStdString();
        return lText;
    }
};

TEST_F(TQorListViewTest, ClicksSortAscendingThenDescendingPerColumn)
{
    fill({{"c", "10"}, {"a", "9"}, {"d", "1.7"}, {"b", "1.2"}});
    view.ColClick(1);
    // Read as plain text, "10" would sort before "9", so this order shows column 1 is compared by
    // numeric value.
    EXPECT_EQ(order(1), "1.2 1.7 9 10");
    view.ColClick(1);
    EXPECT_EQ(order(1), "10 9 1.7 1.2");
    view.ColClick(0);
    EXPECT_EQ(order(0), "a b c d");
    // Column 1 was last descending, yet it comes back ascending, so the direction is not kept per
    // column.
    view.ColClick(1);
    EXPECT_EQ(order(1), "1.2 1.7 9 10") << "another column starts ascending again";
}

TEST_F(TQorListViewTest, MixedColumnsSortNumbersFirstThenTextsThenRowsWithoutText)
{
    fill({{"r1", "10 kg"}, {"r2", " -3e1 "}, {"r3", nullptr}, {"r4", "9 kg"}, {"r5", "b"}, {"r6", "B"},
          {"r7", "+2.5"}, {"r8", ""}});
    view.ColClick(1);
    // The numbers come first: " -3e1 " is -30, since surrounding spaces, a sign and an exponent
    // are accepted, then +2.5. The texts follow, with the empty one first and "10 kg" before "9
    // kg", because the unit makes each a text. Lowercase "b" comes before "B". r3, which has no
    // sub-item, comes last.
    EXPECT_EQ(order(0), "r2 r7 r8 r1 r4 r5 r6 r3");
    view.ColClick(1);
    // Numbers and texts are reversed, but r3 stays last, unlike r8 whose text is empty but
    // present.
    EXPECT_EQ(order(0), "r6 r5 r4 r1 r8 r7 r2 r3");
}

TEST_F(TQorListViewTest, TheComparisonIsAStrictWeakOrdering)
{
    // Mixes several spellings of numbers, signs, padding and an exponent with texts that differ
    // only in case, the empty text and strings near the number boundary such as "1,5" and ".".
    // Every pair and triple is then checked for irreflexivity, asymmetry, transitivity and
    // transitive equivalence.
    const QString lTexts[] = {"1", "01", "1.0", "-2", "x", "X", "", " 3 ", "1e2", "abc", "1,5", "."};
    auto less = [](const QString& a, const QString& b) { return TQorListView::compareTexts(a, b) < 0; };
    auto same = [&](const QString& a, const QString& b) { return !less(a, b) && !less(b, a); };
    for (const QString& a : lTexts) {
        EXPECT_FALSE(less(a, a));
        for (const QString& b : lTexts) {
            EXPECT_FALSE(less(a, b) && less(b, a)) << a.toStdString() << " / " << b.toStdString();
            for (const QString& c : lTexts) {
                if (less(a, b) && less(b, c)) {
                    EXPECT_TRUE(less(a, c));
                }
                if (same(a, b) && same(b, c)) {
                    EXPECT_TRUE(same(a, c));
                }
            }
        }
    }
    // Numbers compare by value, so differently written equal numbers are equivalent rather than
    // ordered as texts.
    EXPECT_TRUE(same(QStringLiteral("1"), QStringLiteral("01")));
}

TEST_F(TQorListViewTest, NumbersFollowTheLocaleSeparator)
{
    // Under de_DE the comma is the decimal separator, so "1,5" is 1.5 and sorts before 2. "1.5" is
    // not read as a number there, and as a text it sorts after the number 2.
    LocaleScope lGerman("de_DE");
    EXPECT_LT(TQorListView::compareTexts(QStringLiteral("1,5"), QStringLiteral("2")), 0);
    EXPECT_GT(TQorListView::compareTexts(QStringLiteral("1.5"), QStringLiteral("2")), 0) << "a text here";
}

TEST_F(TQorListViewTest, TextsSortAsTheLocaleOrdersThemCaseSensitively)
{
    for (const char* lLocale : {"en_US", "de_DE"}) {
        SCOPED_TRACE(lLocale);
        LocaleScope lScope(lLocale);
        // The expected order puts Ä among the a's and é among the e's, and places each lowercase
        // word before its capitalised twin; it is the same under both locales.
        fill({{"Zeta", "1"}, {"apple", "2"}, {"\u00c4pfel", "3"}, {"zebra", "4"}, {"Apple", "5"}, {"\u00e9clair", "6"}});
        view.ColClick(0);
        EXPECT_EQ(order(0), "\u00c4pfel apple Apple \u00e9clair zebra Zeta");
        view.ColClick(0);
        EXPECT_EQ(order(0), "Zeta zebra \u00e9clair Apple apple \u00c4pfel");
        // The rows go, but the last sort column and direction stay, hence the click on another
        // column below.
        view.clear();
        view.ColClick(1); // the next fill starts ascending on column 0 again
    }
    EXPECT_NE(TQorListView::compareTexts(QStringLiteral("apple"), QStringLiteral("Apple")), 0) << "case counts";
}

TEST_F(TQorListViewTest, RowsKeepTheirInsertionIndex)
{
    fill({{"c", "3"}, {"a", "1"}, {"b", "2"}});
    EXPECT_EQ(view.SelectedIndex(), -1);
    view.topLevelItem(2)->setSelected(true);
    EXPECT_EQ(view.SelectedIndex(), 2);
    view.ColClick(0);
    EXPECT_EQ(order(0), "a b c");
    EXPECT_EQ(view.SelectedIndex(), 2) << "the selection survives the sort";
    // row counts positions in the current order, so after the sort the selected "b" is row 1 even
    // though its index is still 2.
    EXPECT_TRUE(view.row(1)->isSelected());

    // After clear, insertion indexes start again at 0 for the next row added.
    view.clear();
    view.PopulateValues({"new"});
    view.row(0)->setSelected(true);
    EXPECT_EQ(view.SelectedIndex(), 0);
}

TEST_F(TQorListViewTest, HeaderClicksAndSortAutoOff)
{
    fill({{"b", "2"}, {"a", "1"}});
    std::vector<int> lClicks;
    view.OnColumnClick = [&](QObject* pSender, int pColumn) {
        EXPECT_EQ(pSender, &view);
        lClicks.push_back(pColumn);
    };
    view.resize(300, 200);
    view.show();
    QHeaderView* lHeader = view.header();
    // A real left click 5 pixels into section 0 of the header's viewport, so the route from the
    // header to the column-click handling is exercised, not only ColClick.
    QTest::mouseClick(lHeader->viewport(), Qt::LeftButton, {}, QPoint(lHeader->sectionViewportPosition(0) + 5, 5));
    EXPECT_EQ(order(0), "a b");
    view.SetSortAuto(false);
    view.ColClick(0);
    EXPECT_EQ(order(0), "a b") << "no sort";
    // Both the mouse click and the ColClick made while sorting was off reached the callback.
    EXPECT_EQ(lClicks, (std::vector<int>{0, 0}));
    view.SetSortAuto(true);
    view.ColClick(0);
    EXPECT_EQ(order(0), "a b") << "the direction changed although no sort ran: ascending again";
}

TEST_F(TQorListViewTest, PopulateSimpleAndColumnSizes)
{
    // Each caption becomes a row with its value in column 1 and column 0's heading is left empty,
    // so order(1) lists the values.
    view.PopulateSimple({"Weight", "Height"}, {"70 kg", "1.75 m"});
    ASSERT_EQ(view.columnCount(), 2);
    EXPECT_EQ(view.headerItem()->text(0), "");
    EXPECT_EQ(order(1), "70 kg 1.75 m");
    view.PopulateColumns({"A very long column heading", "B"});
    // With true the long heading decides the width; with false only the short cell texts do,
    // giving a narrower column.
    view.AutoSizeColumns(true);
    const int lHeaderWidth = view.columnWidth(0);
    view.AutoSizeColumns(false);
    EXPECT_LT(view.columnWidth(0), lHeaderWidth) << "short texts under a long heading";
    // The alignment reaches the cells of rows already present; row 1, column 1 holds "1.75 m".
    view.AlignColumns(Qt::AlignRight);
    EXPECT_EQ(view.topLevelItem(1)->textAlignment(1), int(Qt::AlignRight));
}

} // namespace
