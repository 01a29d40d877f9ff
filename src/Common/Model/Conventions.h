#pragma once

#include <string>

// The locale's conventions. One registered instance; reached through the
// static operations.
class Conventions {
public:
    virtual ~Conventions();

    // True when the user's locale measures in imperial units.
    virtual bool doUsesImperialUnits() = 0;
    // The locale's short date pattern, in the pattern language of DateTimeBridge::format.
    virtual std::string doShortDateFormat() = 0;

    static bool usesImperialUnits();
    static std::string shortDateFormat();
    // The short date pattern with a four-digit year, for dates of birth: a
    // two-digit year cannot tell 1921 from 2021.
    static std::string birthDateFormat();

    Conventions(const Conventions&) = delete;
    Conventions& operator=(const Conventions&) = delete;

protected:
    Conventions();

private:
    static Conventions* fInstance;
};
