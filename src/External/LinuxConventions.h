#pragma once
// The locale's conventions as the C library's locale gives them: imperial
// units only where LC_MEASUREMENT names the US system (en_GB is metric), and
// the short date pattern in the date-format letters.

#include "Common/Model/Conventions.h"
#include "External/HostLocale.h"

class LinuxConventions : public Conventions {
public:
    LinuxConventions();
    explicit LinuxConventions(const quarn::HostLocale& pLocale);

    bool doUsesImperialUnits() override { return fLocale.usesImperialUnits; }
    std::string doShortDateFormat() override { return fLocale.shortDateFormat; }

private:
    const quarn::HostLocale fLocale;
};
