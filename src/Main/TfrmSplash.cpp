/*
 * Builds the frameless, always-on-top start-up window: a picture with a product version label
 * drawn over it. The label starts as "0.0.0" and takes the product version only when version
 * information can be read from the running executable. When shown, the window sets dark blue text,
 * fixes its size to the picture's, and centres itself on its screen's available area.
 */
#include "Main/TfrmSplash.h"

#include "Common/Model/SystemServicesBridge.h"
#include "External/LinuxSystemServicesBridge.h"
#include "External/TVersionInformation.h"
#include "Main/Artwork.h"

#include <QCoreApplication>
#include <QLabel>
#include <QScreen>

#include <memory>

// Null until something assigns the splash window.
TfrmSplash* frmSplash = nullptr;

TfrmSplash::TfrmSplash() : TBaseForm(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    resize(446, 422);
    QFont lFont = font();
    lFont.setPixelSize(14);
    setFont(lFont);

    imgMain = new QLabel(this);
    imgMain->setObjectName(QStringLiteral("imgMain"));
    imgMain->setPixmap(quarn::splashPicture());
    imgMain->setGeometry(0, 0, 370, 370);

    lblProductVersionNumber = new QLabel(QStringLiteral("0.0.0"), this);
    lblProductVersionNumber->setObjectName(QStringLiteral("lblProductVersionNumber"));
    lblProductVersionNumber->setAttribute(Qt::WA_TranslucentBackground);
    lblProductVersionNumber->move(254, 176);

    // No configuration exists yet: a system-services bridge of our own
    // answers the one version question and goes again.
    auto lServices = std::make_unique<LinuxSystemServicesBridge>();
    // Version information is read from the program's own executable path.
    const TVersionInformation lVersion(QCoreApplication::applicationFilePath().toStdString());
    if (lVersion.available()) {
        lblProductVersionNumber->setText(QString::fromStdString(SystemServicesBridge::productVersion()));
        lblProductVersionNumber->adjustSize();
    }
}

void TfrmSplash::showEvent(QShowEvent* pEvent)
{
    FormShow();
    TBaseForm::showEvent(pEvent);
}

void TfrmSplash::FormShow()
{
    QPalette lPalette = palette();
    lPalette.setColor(QPalette::WindowText, QColor(0, 0, 102));
    setPalette(lPalette);
    lblProductVersionNumber->setPalette(lPalette);
    const QSize lSize = imgMain->pixmap().size();
    // The fixed size follows the picture and replaces the 446 by 422 set in the constructor.
    setFixedSize(lSize);
    if (const QScreen* lScreen = screen())
        move(lScreen->availableGeometry().center() - rect().center());
}
