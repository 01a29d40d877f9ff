#pragma once
// The program's main window as a user meets it, for tests that open files as
// "quarn /f=PATH" does: no pauses, every dialog turned down, what the shell
// says journalled by the fakes. Header only, as the writer's samples are.

#include "Common/View/CurrentPrinter.h"
#include "KTW/View/TPageControl.h"
#include "Main/TfrmMain.h"
#include "Support/WriterSamples.h"
#include "SupportQt/PdfTools.h"
#include "SupportQt/ShellFakes.h"
#include "SupportQt/TestFiles.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QPrinter>
#include <QSize>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quarn {

class ShellWindowTest : public ::testing::Test {
protected:
    // Without a size the window keeps its own.
    explicit ShellWindowTest(QSize pSize = {}) : fSize(pSize) {}

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        window = std::make_unique<TfrmMain>();
        controller().interaction().pause = [](int) {};
        controller().interaction().execDialog = [](QDialog&) { return int(QDialog::Rejected); };
        if (fSize.isValid())
            window->resize(fSize);
        window->show();
        settle();
        fakes.journal.clear();
    }
    void TearDown() override
    {
        window.reset();
        currentPrinter().setOutputFileName({});
    }

    static void settle()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    TFormController& controller() { return window->formController(); }

    // The test window on top, if it is a Mediator.
    template <class Mediator>
    Mediator* topWindow() const
    {
        return dynamic_cast<Mediator*>(window->formStack().current());
    }

    // As "quarn /f=PATH" does.
    bool open(const QString& pPath)
    {
        const bool lOpened =
            window->processCommandLine({QStringLiteral("/usr/bin/quarn"), QStringLiteral("/f=") + pPath});
        settle();
        return lOpened;
    }

    // A sample of the writer in the test's folder, a new file each time;
    // empty when the writer skipped it (the shared recording is absent).
    QString sample(const QString& pName, const QStringList& pOptions = {})
    {
        const QString lPath = dir.filePath(QStringLiteral("%1-%2.mzf").arg(pName).arg(++fFiles));
        runWriter(pName.toStdString(), lPath.toStdString(), pOptions.join(QLatin1Char(' ')).toStdString());
        return QFile::exists(lPath) ? lPath : QString();
    }

    // Bytes of the test's own as a file in its folder.
    QString file(const char* pName, const std::string& pBytes)
    {
        const QString lPath = dir.filePath(QString::fromLatin1(pName));
        writeFile(lPath, pBytes);
        return lPath;
    }
    QString file(const char* pName, const std::vector<std::uint8_t>& pBytes)
    {
        return file(pName, std::string(pBytes.begin(), pBytes.end()));
    }

    void clickTab(TPageControl& pPages, QWidget* pPage)
    {
        QTabBar* lTabs = pPages.tabBar();
        QTest::mouseClick(lTabs, Qt::LeftButton, {}, lTabs->tabRect(pPages.indexOf(pPage)).center());
        settle();
    }

    // Prints the open test through File > Print to a PDF in the test's
    // folder; the text of each page, passed through pClean if given.
    QStringList printToPdf(const QString& pName, const std::function<QString(const QString&)>& pClean = {})
    {
        const QString lPdf = dir.filePath(pName);
        currentPrinter().setOutputFormat(QPrinter::PdfFormat);
        currentPrinter().setOutputFileName(lPdf);
        window->mnuFilePrint->trigger();
        settle();
        QStringList lPages;
        for (int i = 1; i <= pdfPageCount(lPdf); ++i)
            lPages.append(pClean ? pClean(pdfPageText(lPdf, i)) : pdfPageText(lPdf, i));
        return lPages;
    }

    // File > Save As to a file of that name in the test's folder; its path.
    QString saveAs(const QString& pName)
    {
        const QString lTarget = dir.filePath(pName);
        controller().interaction().askSaveFileName = [lTarget] { return lTarget; };
        window->mnuSaveAs->trigger();
        return lTarget;
    }

    ShellFakes fakes;
    QTemporaryDir dir;
    std::unique_ptr<TfrmMain> window;

private:
    QSize fSize;
    int fFiles = 0;
};

} // namespace quarn
