/*
 * Fills a flat QTreeWidget from vectors of strings and sorts its rows itself when a header is
 * clicked. Each row gets an insertion index when added; the index survives sorting, so
 * SelectedIndex reports where the row was added. ColClick keeps the last column and direction,
 * tells OnColumnClick, then, if automatic sorting is on, sortRows orders the rows with
 * compareTexts. That ranks texts that parse as numbers by value ahead of other texts, which a
 * cached locale collator orders.
 */
#include "Common/View/TQorListView.h"

#include "Common/View/LocaleNumbers.h"

#include <QCollator>
#include <QHeaderView>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <optional>

namespace {

// The whole text as a number: blanks, a sign, digits with the locale's
// decimal separator, an exponent.
std::optional<double> numberOf(const QString& pText)
{
    // Built again only when the locale's separator changes.
    static QChar sSeparator;
    static QRegularExpression sNumber;
    // A default QRegularExpression has an empty pattern, so the first call builds it too.
    if (sSeparator != quarn::localeDecimalSeparator() || !sNumber.isValid() || sNumber.pattern().isEmpty()) {
        sSeparator = quarn::localeDecimalSeparator();
        const QString lSeparator = QRegularExpression::escape(QString(sSeparator));
        // E.g. with a comma separator, " -1,5e2 " matches with sign "-" and number "1,5e2".
        sNumber = QRegularExpression(
            QStringLiteral("^\\s*([+-]?)((\\d+(%1\\d*)?|%1\\d+)([eE][+-]?\\d+)?)\\s*$").arg(lSeparator));
    }
    const QRegularExpressionMatch lMatch = sNumber.match(pText);
    if (!lMatch.hasMatch())
        return std::nullopt;
    // from_chars reads only a dot, so the separator is swapped (1,5e2 becomes 1.5e2); only a minus
    // is put back, since from_chars refuses a leading plus, and the example gives -150.
    QString lNumber = lMatch.captured(2).replace(quarn::localeDecimalSeparator(), QLatin1Char('.'));
    if (lMatch.captured(1) == QLatin1String("-"))
        lNumber.prepend(QLatin1Char('-'));
    const std::string lDigits = lNumber.toStdString();
    double lValue = 0.0;
    const auto lResult = std::from_chars(lDigits.data(), lDigits.data() + lDigits.size(), lValue);
    // A value beyond double's range or an unread tail makes the text no number, so it sorts as
    // text.
    if (lResult.ec != std::errc() || lResult.ptr != lDigits.data() + lDigits.size())
        return std::nullopt;
    return lValue;
}

// The user's locale orders texts, case-sensitively; made again when the
// locale changes.
const QCollator& textCollator()
{
    static QCollator sCollator;
    static QLocale sLocale = QLocale::c();
    const QLocale lLocale;
    // Checked on every call, so a change of the default locale takes effect at the next sort.
    if (lLocale != sLocale || sCollator.locale() != lLocale) {
        sLocale = lLocale;
        sCollator = QCollator(lLocale);
        sCollator.setCaseSensitivity(Qt::CaseSensitive);
        // Numeric mode stays off because number texts are compared by value before they reach the
        // collator.
        sCollator.setNumericMode(false);
    }
    return sCollator;
}

} // namespace

TQorListView::TQorListView(QWidget* pOwner) : QTreeWidget(pOwner)
{
    setRootIsDecorated(false);
    // The widget's own sorting stays off; header clicks go to ColClick, which sorts through
    // compareTexts.
    setSortingEnabled(false);
    setColumnCount(0);
    header()->setSectionsClickable(true);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int pColumn) { ColClick(pColumn); });
}

void TQorListView::PopulateColumns(const StringVector& pCaptions)
{
    setUpdatesEnabled(false);
    // Removes every existing column before the captions are added.
    setColumnCount(0);
    for (const std::string& lCaption : pCaptions)
        AddColumn(lCaption);
    setUpdatesEnabled(true);
}

void TQorListView::PopulateValues(const StringVector& pValues)
{
    if (pValues.empty())
        return;
    // The first text is the row's caption in column 0; the rest fill column 1 onward.
    TQorListItem* lRow = AddItem(pValues[0]);
    for (std::size_t i = 1; i < pValues.size(); ++i)
        AddSubItem(lRow, pValues[i]);
}

void TQorListView::AddColumn(const std::string& pCaption)
{
    const int lColumn = columnCount();
    setColumnCount(lColumn + 1);
    headerItem()->setText(lColumn, QString::fromStdString(pCaption));
    // New columns and cells take the alignment last set by AlignColumns.
    headerItem()->setTextAlignment(lColumn, fAlignment);
}

TQorListItem* TQorListView::AddItem(const std::string& pCaption)
{
    auto* lRow = new TQorListItem;
    lRow->setText(0, QString::fromStdString(pCaption));
    lRow->setTextAlignment(0, fAlignment);
    // The row count before adding, so the first row gets 0; the index stays with the row after
    // sorting.
    lRow->setInsertionIndex(topLevelItemCount());
    lRow->setData(0, Qt::UserRole, topLevelItemCount());
    addTopLevelItem(lRow);
    return lRow;
}

void TQorListView::AddSubItem(TQorListItem* pRow, const std::string& pText)
{
    // A row's column count is one past its last text, so each sub-item lands in the next column,
    // e.g. column 1 right after AddItem.
    const int lColumn = pRow->columnCount();
    pRow->setText(lColumn, QString::fromStdString(pText));
    pRow->setTextAlignment(lColumn, fAlignment);
}

void TQorListView::AutoSizeColumns(bool pFitHeader)
{
    // Fitting the header keeps the texts whole too, as the toolkit's "use header" width does.
    for (int i = 0; i < columnCount(); ++i)
        setColumnWidth(i, pFitHeader ? std::max(header()->sectionSizeHint(i), sizeHintForColumn(i))
                                     : sizeHintForColumn(i));
}

void TQorListView::AlignColumns(Qt::Alignment pAlignment)
{
    fAlignment = pAlignment;
    for (int c = 0; c < columnCount(); ++c) {
        headerItem()->setTextAlignment(c, pAlignment);
        for (int r = 0; r < topLevelItemCount(); ++r)
            topLevelItem(r)->setTextAlignment(c, pAlignment);
    }
}

void TQorListView::PopulateSimple(const StringVector& pNames, const StringVector& pValues)
{
    setUpdatesEnabled(false);
    PopulateColumns({"", ""});
    clear();
    for (std::size_t i = 0; i < pNames.size(); ++i) {
        TQorListItem* lRow = AddItem(pNames[i]);
        // Names without a value get an empty text; values beyond the names are left out.
        AddSubItem(lRow, i < pValues.size() ? pValues[i] : std::string());
    }
    AutoSizeColumns(false);
    setUpdatesEnabled(true);
}

int TQorListView::SelectedIndex() const
{
    const QList<QTreeWidgetItem*> lSelected = selectedItems();
    // Only the first selected row counts, and its insertion index is returned, not its current
    // position.
    return lSelected.isEmpty() ? -1 : static_cast<TQorListItem*>(lSelected.front())->insertionIndex();
}

TQorListItem* TQorListView::row(int pPosition) const { return static_cast<TQorListItem*>(topLevelItem(pPosition)); }

void TQorListView::ColClick(int pColumn)
{
    // Clicking column 2 twice gives ascending then descending; clicking another column starts
    // ascending again. OnColumnClick runs before sorting, with the new direction already stored.
    fAscending = pColumn == fLastColumn ? !fAscending : true;
    fLastColumn = pColumn;
    if (OnColumnClick)
        OnColumnClick(this, pColumn);
    if (fSortAuto)
        sortRows(pColumn, fAscending);
}

int TQorListView::compareTexts(const QString& pA, const QString& pB)
{
    const std::optional<double> lA = numberOf(pA);
    const std::optional<double> lB = numberOf(pB);
    if (lA && lB)
        return *lA < *lB ? -1 : (*lB < *lA ? 1 : 0);
    if (lA || lB)
        return lA ? -1 : 1;
    const int lOrder = textCollator().compare(pA, pB);
    return lOrder < 0 ? -1 : (lOrder > 0 ? 1 : 0);
}

void TQorListView::sortRows(int pColumn, bool pAscending)
{
    const QList<QTreeWidgetItem*> lSelected = selectedItems();
    QTreeWidgetItem* lCurrent = currentItem();
    QList<QTreeWidgetItem*> lRows;
    // Rows are reordered by taking them all out and adding them back; the selection and current
    // row are saved first and restored after, and NoUpdate keeps restoring the current row from
    // changing the selection.
    while (topLevelItemCount() > 0)
        lRows.append(takeTopLevelItem(0));
    // stable_sort keeps equal rows in their previous order. Rows lacking the column go after those
    // that have it in either direction; descending reverses only the text comparison, so other
    // texts then come before numbers.
    std::stable_sort(lRows.begin(), lRows.end(), [&](QTreeWidgetItem* pA, QTreeWidgetItem* pB) {
        const bool lHasA = pA->columnCount() > pColumn;
        const bool lHasB = pB->columnCount() > pColumn;
        if (!lHasA || !lHasB)
            return lHasA && !lHasB;
        const int lOrder = compareTexts(pA->text(pColumn), pB->text(pColumn));
        return pAscending ? lOrder < 0 : lOrder > 0;
    });
    addTopLevelItems(lRows);
    if (lCurrent)
        setCurrentItem(lCurrent, 0, QItemSelectionModel::NoUpdate);
    for (QTreeWidgetItem* lRow : lSelected)
        lRow->setSelected(true);
}
