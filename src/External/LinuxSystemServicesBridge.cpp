#include "External/LinuxSystemServicesBridge.h"

#include "Common/Model/Assertion.h"
#include "External/TVersionInformation.h"

#include <QCoreApplication>
#include <QDir>
#include <QCursor>
#include <QGuiApplication>
#include <QSettings>
#include <QUuid>

#include <filesystem>
#include <stdlib.h>
#include <unistd.h>

namespace {

LinuxSystemServicesBridge::WaitCursorFactory& waitCursorFactory()
{
    static LinuxSystemServicesBridge::WaitCursorFactory lFactory;
    return lFactory;
}

std::shared_ptr<void> overrideCursor()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    return std::shared_ptr<void>(new int(0), [](void* pToken) {
        delete static_cast<int*>(pToken);
        QGuiApplication::restoreOverrideCursor();
    });
}

QSettings systemSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::SystemScope, LinuxSystemServicesBridge::Organisation,
                     LinuxSystemServicesBridge::Application);
}

QString settingKey(const std::string& pSection, const std::string& pName)
{
    return QString::fromStdString(pSection) + '/' + QString::fromStdString(pName);
}

std::string versionString(const char* pKey)
{
    const TVersionInformation lInformation(LinuxSystemServicesBridge::programPath());
    const std::string lValue = lInformation.QueryVersionString(pKey);
    return lValue.empty() ? LinuxSystemServicesBridge::NotAvailable : lValue;
}

} // namespace

void LinuxSystemServicesBridge::setWaitCursorFactory(WaitCursorFactory pFactory)
{
    waitCursorFactory() = std::move(pFactory);
}

LinuxSystemServicesBridge::LinuxSystemServicesBridge() = default;

LinuxSystemServicesBridge::~LinuxSystemServicesBridge() = default;

std::string LinuxSystemServicesBridge::programPath()
{
    std::error_code lError;
    const std::filesystem::path lProgram = std::filesystem::read_symlink("/proc/self/exe", lError);
    if (!lError)
        return lProgram.string();
    return QCoreApplication::instance() ? QCoreApplication::applicationFilePath().toStdString() : std::string();
}

std::string LinuxSystemServicesBridge::doMachineIdentifier()
{
    const std::string lKnown = doReadSetting(SettingsSection, MachineIdentifierName);
    if (!lKnown.empty())
        return lKnown;
    const std::string lNew = QUuid::createUuid().toString(QUuid::WithBraces).toUpper().toStdString();
    doWriteSetting(SettingsSection, MachineIdentifierName, lNew);
    return lNew;
}

std::string LinuxSystemServicesBridge::doReadSetting(const std::string& pSection, const std::string& pName)
{
    const QSettings lSettings = systemSettings();
    const QVariant lValue = lSettings.value(settingKey(pSection, pName));
    // An unquoted comma makes the INI reader split the text; put it back together.
    if (lValue.typeId() == QMetaType::QStringList)
        return lValue.toStringList().join(',').toStdString();
    return lValue.toString().toStdString();
}

void LinuxSystemServicesBridge::doWriteSetting(const std::string& pSection, const std::string& pName,
                                               const std::string& pValue)
{
    QSettings lSettings = systemSettings();
    lSettings.setValue(settingKey(pSection, pName), QString::fromStdString(pValue));
    lSettings.sync();
    QUARN_ASSERT(lSettings.status() == QSettings::NoError, "lRegistry->OpenKey(REGISTRY_KEY+pSection.c_str(), true)",
                 "LinuxSystemServicesBridge.cpp");
}

std::string LinuxSystemServicesBridge::doTempFileName(const std::string& pExtension, const std::string& pPrefix)
{
    std::string lPrefix = pPrefix;
    for (char& c : lPrefix)
        if (c == '/')
            c = '_';
    std::string lTemplate = QDir::tempPath().toStdString() + "/" + lPrefix + "XXXXXX";
    const int lFile = ::mkstemp(lTemplate.data());
    if (lFile < 0)
        return {};
    ::close(lFile);
    ::unlink(lTemplate.c_str());
    return lTemplate + "." + pExtension;
}

bool LinuxSystemServicesBridge::doSendMail(const StringVector&, const std::string&, const std::string&,
                                           const std::string&, const StringVector&)
{
    return false;
}

std::string LinuxSystemServicesBridge::doProductVersion()
{
    return versionString("ProductVersion");
}

std::string LinuxSystemServicesBridge::doFileVersion()
{
    return versionString("FileVersion");
}

std::string LinuxSystemServicesBridge::doApplicationPath()
{
    const std::string lProgram = programPath();
    const std::size_t lSlash = lProgram.rfind('/');
    return lSlash == std::string::npos ? std::string("./") : lProgram.substr(0, lSlash + 1);
}

void LinuxSystemServicesBridge::doBeginWait()
{
    if (fWaiting)
        return;
    fWaiting = true;
    fWaitCursor = waitCursorFactory() ? waitCursorFactory()() : overrideCursor();
}

void LinuxSystemServicesBridge::doEndWait()
{
    fWaiting = false;
    fWaitCursor.reset();
}
