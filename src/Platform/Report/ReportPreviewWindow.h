#pragma once
// A window around a report preview with its tool buttons: Fit, 100%, 150%,
// Width; First, Previous, Next, Last; Print, Close; and the page number.
// First and Previous are enabled above page 1, Next and Last below the last
// page. Print prints the prepared pages; while it prints (and during the
// pause after it) Close is disabled and the window does not close. A printer
// that fails is reported in a message box.

#include <QWidget>
#include <memory>

class QLabel;
class QPrinter;
class QToolButton;

namespace quarn {

class Report;
class ReportPreview;

class ReportPreviewWindow : public QWidget {
    Q_OBJECT
public:
    explicit ReportPreviewWindow(QWidget* pParent = nullptr);
    ~ReportPreviewWindow() override;

    // The report's prepared pages; the report must outlive the window.
    void setReport(const Report* pReport);
    ReportPreview& preview() const { return *mPreview; }

    // Where Print prints; the window's own printer unless set. Not owned.
    void setPrinter(QPrinter* pPrinter) { mPrinter = pPrinter; }
    QPrinter& printer() const;
    // Milliseconds the window waits after printing, painting meanwhile.
    void setPrintPause(int pMilliseconds) { mPrintPause = pMilliseconds; }
    bool printing() const { return mPrinting; }

    QToolButton* button(const QString& pObjectName) const;

public slots:
    // Answers whether the printer took every page.
    bool print();

signals:
    void printed(bool pSucceeded);

protected:
    void closeEvent(QCloseEvent* pEvent) override;

private:
    QToolButton* makeButton(const QString& pName, const QString& pCaption, const QString& pHint);
    void updateButtons();

    ReportPreview* mPreview;
    QLabel* mPageLabel;
    QToolButton *mFirst, *mPrevious, *mNext, *mLast, *mPrint, *mClose;
    QPrinter* mPrinter = nullptr;
    std::unique_ptr<QPrinter> mOwnPrinter;
    int mPrintPause = 0;
    bool mPrinting = false;
};

} // namespace quarn
