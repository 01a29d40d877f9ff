#pragma once
// What changed in this release: new items, fixed bugs, known bugs.

#include "Common/View/TBaseForm.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

class TfrmNewReleaseInfo : public TBaseForm {
    Q_OBJECT
public:
    explicit TfrmNewReleaseInfo(QWidget* pOwner);
    void FormCreate();

    // The release notes of the "What's New" page, one entry a line.
    static const QStringList& releaseNotes();

    QTabWidget* PageControl;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QWidget* TabSheet3;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QPlainTextEdit* Memo1;
    QPlainTextEdit* Memo2;
    QPlainTextEdit* Memo3;
    QPushButton* btnClose;
};
