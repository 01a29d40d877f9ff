#pragma once
// A report list that fills itself from vectors of texts and sorts itself when
// a column header is clicked (a second click on the same column reverses the
// order). Rows remember the position at which they were added.
//
// Sorting orders numbers before other texts, numbers by value (the locale's
// decimal separator) and other texts by their bytes; rows that lack the
// clicked column's text go last.

#include "Common/Model/StringVector.h"

#include <QTreeWidget>

#include <functional>
#include <string>

class TQorListItem : public QTreeWidgetItem {
public:
    TQorListItem() = default;
    int insertionIndex() const { return fInsertionIndex; }
    void setInsertionIndex(int pIndex) { fInsertionIndex = pIndex; }

private:
    int fInsertionIndex = -1;
};

class TQorListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TQorListView(QWidget* pOwner = nullptr);

    void PopulateColumns(const StringVector& pCaptions);
    // One row: the caption, then the sub-items. At least one text.
    void PopulateValues(const StringVector& pValues);
    void AddColumn(const std::string& pCaption);
    TQorListItem* AddItem(const std::string& pCaption);
    void AddSubItem(TQorListItem* pRow, const std::string& pText);
    // Every column fits its header (true) or its texts (false).
    void AutoSizeColumns(bool pFitHeader);
    void AlignColumns(Qt::Alignment pAlignment);
    // Two columns without captions: a row per name with its value.
    void PopulateSimple(const StringVector& pNames, const StringVector& pValues);

    bool SortAuto() const { return fSortAuto; }
    void SetSortAuto(bool pSortAuto) { fSortAuto = pSortAuto; }
    // The insertion index of the selected row; -1 without one.
    int SelectedIndex() const;
    TQorListItem* row(int pPosition) const;

    // A column header was clicked.
    void ColClick(int pColumn);
    std::function<void(QObject* pSender, int pColumn)> OnColumnClick;

    // Below 0, 0 or above 0 as pA sorts before, with or after pB (ascending).
    static int compareTexts(const QString& pA, const QString& pB);

private:
    void sortRows(int pColumn, bool pAscending);

    bool fSortAuto = true;
    int fLastColumn = -1;
    bool fAscending = true;
    Qt::Alignment fAlignment = Qt::AlignLeft | Qt::AlignVCenter;
};
