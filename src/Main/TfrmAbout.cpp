#include "Main/TfrmAbout.h"

#include "Common/Model/SystemMessages.h"
#include "Common/Model/SystemServicesBridge.h"
#include "Main/Artwork.h"

#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace {

// FormCreate paints this behind pnlMain; pnlMain's autoFillBackground makes the Window colour
// show.
const QColor DARK_TEAL(0, 102, 102);
// The address stands out from the white texts and reads on the teal.
const QColor LIGHT_YELLOW(255, 255, 153);

// Places a label by its top-left corner with the given family and pixel size. Mouse tracking lets
// moves without a pressed button reach the event filter.
QLabel* makeLabel(QWidget* pParent, const char* pName, const QString& pText, int pLeft, int pTop,
                  const QString& pFamily, int pPixelSize)
{
    auto* lLabel = new QLabel(pText, pParent);
    lLabel->setObjectName(QString::fromLatin1(pName));
    QFont lFont(pFamily);
    lFont.setPixelSize(pPixelSize);
    lLabel->setFont(lFont);
    lLabel->move(pLeft, pTop);
    lLabel->setMouseTracking(true);
    return lLabel;
}

} // namespace

TfrmAbout::TfrmAbout(QWidget* pOwner)
    : TBaseForm(pOwner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                            Qt::WindowStaysOnTopHint)
{
    setWindowTitle(QStringLiteral("About quarn"));
    // At 414 by 400, pnlMain fills the top 370 pixels and pnlBottom the last 30.
    setFixedSize(414, 400);
    QFont lFont(QStringLiteral("Arial"));
    lFont.setPixelSize(11);
    setFont(lFont);

    pnlBottom = new QWidget(this);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    pnlBottom->setGeometry(0, 370, 414, 30);
    btnClose = new QPushButton(QStringLiteral("&Close"), pnlBottom);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setGeometry(169, 3, 75, 25);
    btnClose->setDefault(true);
    // Close rejects, so exec returns Rejected; the caller ignores that result.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    pnlMain = new QWidget(this);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    pnlMain->setGeometry(0, 0, 414, 370);
    pnlMain->setAutoFillBackground(true);
    pnlMain->setMouseTracking(true);

    Image1 = new QLabel(pnlMain);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(quarn::productLogo());
    Image1->setGeometry(95, 14, 140, 50);

    const QString lArial = QStringLiteral("Arial");
    // This is only the prefix: FormCreate appends the product version, and would append it again
    // if called twice.
    lblVersionNumber = makeLabel(pnlMain, "lblVersionNumber", QStringLiteral("version "), 247, 49, lArial, 15);
    lblDescibeQuarn = makeLabel(pnlMain, "lblDescibeQuarn",
                                QStringLiteral("Quarn generates a display of  Merisolt Test File (.mzf) data."), 27,
                                75, lArial, 13);
    lblDescibeQuarn->setWordWrap(true);
    // A fixed 360 by 36 box gives the wrapped text room for two lines at 13 pixels.
    lblDescibeQuarn->resize(360, 36);
    Label3 = makeLabel(pnlMain, "Label3",
                       QStringLiteral("Lindqarvel develops products which bring the benefits of digitisation to "
                                      "healthcare professionals and consumers."),
                       27, 111, lArial, 13);
    Label3->setWordWrap(true);
    Label3->resize(360, 36);
    Label4 = makeLabel(pnlMain, "Label4", QStringLiteral("To find out about our vision and our products visit:"), 27,
                       149, lArial, 13);
    Label4->adjustSize();

    lblURL = makeLabel(pnlMain, "lblURL", QString::fromLatin1(quarn::MAKER_WEB_ADDRESS), 105, 169, lArial, 19);
    QFont lUrlFont = lblURL->font();
    lUrlFont.setUnderline(true);
    lblURL->setFont(lUrlFont);
    lblURL->adjustSize();
    lblURL->setCursor(Qt::PointingHandCursor);
    lblURL->setToolTip(QStringLiteral("Tamrel's internet address... have you been there lately!"));

    Image2 = new QLabel(pnlMain);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(quarn::aboutEmblem());
    Image2->setGeometry(174, 207, 65, 69);
    Image2->setMouseTracking(true);

    // FormCreate appends the build number to this prefix.
    lblBuild = makeLabel(pnlMain, "lblBuild", QStringLiteral("Build: "), 304, 269, lArial, 11);

    pnlCopyrightInfo = new QWidget(pnlMain);
    pnlCopyrightInfo->setObjectName(QStringLiteral("pnlCopyrightInfo"));
    pnlCopyrightInfo->setGeometry(29, 280, 355, 89);
    pnlCopyrightInfo->setMouseTracking(true);
    lblCopyright = makeLabel(pnlCopyrightInfo, "lblCopyright",
                             QStringLiteral("Copyright (c) Lindqarvel. All rights reserved."), 8, 8, lArial, 11);
    lblLicenseAgreement = makeLabel(pnlCopyrightInfo, "lblLicenseAgreement",
                                    QStringLiteral("Use of this program is subject to the terms of its licence "
                                                   "agreement."),
                                    8, 32, lArial, 11);
    lblRegisteredTrademarks = makeLabel(pnlCopyrightInfo, "lblRegisteredTrademarks",
                                        QStringLiteral("Quarn and Merisolt are trademarks of Lindqarvel."), 8, 56,
                                        lArial, 11);
    // These texts stay white; the version, address and build get their colours in FormCreate.
    for (QLabel* lLabel : {lblDescibeQuarn, Label3, Label4, lblCopyright, lblLicenseAgreement,
                           lblRegisteredTrademarks})
        setTextColour(lLabel, Qt::white);
    // Each is sized to its single line of text at 11 pixels.
    for (QLabel* lLabel : {lblCopyright, lblLicenseAgreement, lblRegisteredTrademarks})
        lLabel->adjustSize();

    // The address colour follows the mouse only over these widgets; Image1, the version label and
    // the build label are left out of the list.
    for (QWidget* lWidget : std::initializer_list<QWidget*>{pnlMain, lblDescibeQuarn, Label3, Label4, Image2,
                                                           pnlCopyrightInfo, lblURL})
        lWidget->installEventFilter(this);

    // Runs last, once every label exists.
    FormCreate();
}

void TfrmAbout::setTextColour(QLabel* pLabel, const QColor& pColour)
{
    // QLabel draws its text in the WindowText role, so only that colour of the label's palette
    // changes.
    QPalette lPalette = pLabel->palette();
    lPalette.setColor(QPalette::WindowText, pColour);
    pLabel->setPalette(lPalette);
}

void TfrmAbout::FormCreate()
{
    lblVersionNumber->setText(lblVersionNumber->text() + QString::fromStdString(SystemServicesBridge::productVersion()));
    lblVersionNumber->adjustSize();
    QString lBuild = QString::fromStdString(SystemServicesBridge::fileVersion());
    const qsizetype lDot = lBuild.lastIndexOf(QLatin1Char('.'));
    if (lDot >= 0)
        lBuild = lBuild.mid(lDot + 1);
    lblBuild->setText(lblBuild->text() + lBuild);
    lblBuild->adjustSize();
    QPalette lPalette = pnlMain->palette();
    lPalette.setColor(QPalette::Window, DARK_TEAL);
    pnlMain->setPalette(lPalette);
    setTextColour(lblVersionNumber, Qt::white);
    setTextColour(lblURL, LIGHT_YELLOW);
    setTextColour(lblBuild, Qt::white);
}

void TfrmAbout::lblURLMouseDown()
{
    QDesktopServices::openUrl(QUrl(QStringLiteral("https://") + QString::fromLatin1(quarn::MAKER_WEB_ADDRESS)));
}

void TfrmAbout::lblURLMouseMove()
{
    setTextColour(lblURL, Qt::white);
}

void TfrmAbout::MainMouseMove()
{
    setTextColour(lblURL, LIGHT_YELLOW);
}

bool TfrmAbout::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // A press on the address opens it, and a move onto it or an entry turns it white. A move on
    // any other filtered widget turns it back to light yellow. Every event then goes on to
    // TBaseForm::eventFilter, whose answer is returned.
    if (pWatched == lblURL) {
        if (pEvent->type() == QEvent::MouseButtonPress)
            lblURLMouseDown();
        else if (pEvent->type() == QEvent::MouseMove || pEvent->type() == QEvent::Enter)
            lblURLMouseMove();
    } else if (pEvent->type() == QEvent::MouseMove) {
        MainMouseMove();
    }
    return TBaseForm::eventFilter(pWatched, pEvent);
}
