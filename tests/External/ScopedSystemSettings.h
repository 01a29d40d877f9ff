#pragma once
// Points the system-wide INI settings at a private directory for the scope,
// so tests never read or write the machine's real settings.

#include <QSettings>
#include <QTemporaryDir>

#include <string>

namespace quarn {

class ScopedSystemSettings {
public:
    ScopedSystemSettings() { QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, fDir.path()); }
    ~ScopedSystemSettings()
    {
        // Somewhere that holds nothing, rather than the machine's own directory.
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, fDir.path() + "/gone");
    }
    ScopedSystemSettings(const ScopedSystemSettings&) = delete;
    ScopedSystemSettings& operator=(const ScopedSystemSettings&) = delete;

    std::string directory() const { return fDir.path().toStdString(); }
    std::string iniFile() const { return directory() + "/Tamrel/Merisolt.ini"; }

    void set(const std::string& pSection, const std::string& pName, const std::string& pValue)
    {
        QSettings lSettings(QSettings::IniFormat, QSettings::SystemScope, "Tamrel", "Merisolt");
        lSettings.setValue(QString::fromStdString(pSection + "/" + pName), QString::fromStdString(pValue));
        lSettings.sync();
    }

private:
    QTemporaryDir fDir;
};

} // namespace quarn
