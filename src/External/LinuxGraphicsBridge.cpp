/*
 * Answers display metrics by asking the primary screen on each call and passing its millimetres
 * and pixels to quarn::displayMetrics. With no GUI application or no screen, a default
 * DisplayMetrics is returned.
 */
#include "External/LinuxGraphicsBridge.h"

#include "External/DisplayMetrics.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

quarn::DisplayMetrics screenMetrics()
{
    // Only a QGuiApplication has screens; a plain QCoreApplication, or none at all, gives null.
    const QScreen* lScreen =
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
    if (!lScreen)
        return {};
    // Logical pixels: what the charts draw in.
    const QSizeF lMillimetres = lScreen->physicalSize();
    const QSize lPixels = lScreen->geometry().size();
    return quarn::displayMetrics(lMillimetres.width(), lMillimetres.height(), lPixels.width(), lPixels.height());
}

} // namespace

double LinuxGraphicsBridge::doMillimetresPerPixel()
{
    return screenMetrics().millimetresPerPixel;
}

double LinuxGraphicsBridge::doPixelAspectRatio()
{
    return screenMetrics().pixelAspectRatio;
}
