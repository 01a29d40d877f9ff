/*
 * Declares the About dialog. Its widgets are public pointers, created in the constructor as Qt
 * children, and eventFilter calls the address label's click and hover handlers.
 */
#pragma once
// The About box: the program's version and build, and the maker's address.

#include "Common/View/TBaseForm.h"

class QLabel;
class QPushButton;
class QWidget;

class TfrmAbout : public TBaseForm {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* pOwner);

    // Fills in version and build and sets the colours; the constructor calls it once, at its end.
    void FormCreate();
    void lblURLMouseDown();
    void lblURLMouseMove();
    void MainMouseMove();

    QWidget* pnlMain;
    QLabel* Image1;
    QLabel* lblVersionNumber;
    QLabel* lblDescibeQuarn;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* lblURL;
    QLabel* Image2;
    QLabel* lblBuild;
    QWidget* pnlCopyrightInfo;
    QLabel* lblCopyright;
    QLabel* lblLicenseAgreement;
    QLabel* lblRegisteredTrademarks;
    QWidget* pnlBottom;
    QPushButton* btnClose;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void setTextColour(QLabel* pLabel, const QColor& pColour);
};
